#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer that covers its whole area with a solid, usually translucent, colour before its
// children draw: the dimmed backdrop of modal panels. Under its children of z-order 0 and
// above, over everything drawn before the layer. Transparent until a colour is set.
class BackdropLayer : public Layer {
public:
    static BackdropLayer* create(Color4F color);
    bool initWithColor(Color4F color);

    // Multiplied by the layer's displayed opacity when drawn.
    void setBackdropColor(Color4F color) { backdrop_ = color; }
    [[nodiscard]] Color4F backdropColor() const { return backdrop_; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

protected:
    ~BackdropLayer() override = default;

private:
    Color4F backdrop_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
