#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

// Takes one touch at a time. onTouchBegan claims the touch by returning true; the touch's moves,
// end or cancellation then go to the listeners that claimed it, and only to them. A swallowing
// listener that claims a touch keeps it from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return swallowTouches_; }

protected:
    ~EventListenerTouchOneByOne() override = default;

private:
    bool swallowTouches_ = false;
};

}  // namespace engine
