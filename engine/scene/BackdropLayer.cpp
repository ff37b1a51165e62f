/*
 * Draws the layer as one solid quad over its content rectangle, with the backdrop's alpha scaled
 * by the displayed opacity.
 */
#include "engine/scene/BackdropLayer.h"

#include "engine/base/Ref.h"
#include "engine/scene/RectQuad.h"

namespace engine {

BackdropLayer* BackdropLayer::create(Color4F color) {
    return createWith<BackdropLayer>(
        [&](BackdropLayer& layer) { return layer.initWithColor(color); });
}

bool BackdropLayer::initWithColor(Color4F color) {
    if (!Layer::init()) {
        return false;
    }
    backdrop_ = color;
    return true;
}

void BackdropLayer::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    Color4B color = backdrop_.toColor4B();
    // Alpha 128 at opacity 127 gives 16256 / 255, cut to 63; at opacity 255 the alpha stays as it
    // is.
    color.a = static_cast<std::uint8_t>(color.a * displayedOpacity() / 255);
    const Size size = contentSize();
    drawSolidRect(queue, nodeToWorld, {0.0f, 0.0f, size.width, size.height}, color);
}

}  // namespace engine
