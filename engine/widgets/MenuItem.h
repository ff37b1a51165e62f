#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// Something a Menu can tap: a node anchored at its centre whose rectangle (its content size)
// takes the touch. A Menu selects it while the finger is on it and activates it when the touch
// ends on it; a disabled or hidden item takes no touch.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    // An item without images: a tappable area of its content size.
    static MenuItem* create(Callback callback);
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback if the item is enabled. The callback may remove the item or its menu.
    virtual void activate();
    // The finger came onto the item / left it.
    virtual void selected();
    virtual void unselected();
    [[nodiscard]] bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Whether a point in world space lies on the item's rectangle, under any transform.
    [[nodiscard]] bool containsWorldPoint(Vec2 worldPoint) const;

protected:
    ~MenuItem() override = default;

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
