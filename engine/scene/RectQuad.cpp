/*
 * Builds the coloured quads that nodes queue: a node-space rectangle's four corners go through the
 * node's transform and are paired with texture corners and one colour.
 */
#include "engine/scene/RectQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FrameTexCoords wholeTexture() {
    // v runs downwards: the bottom corners have v = 1, the top ones 0.
    return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
}

Quad rectQuad(const AffineTransform& nodeToWorld, const Rect& rect, const FrameTexCoords& texCoords,
              Color4B color) {
    return {{nodeToWorld.apply({rect.minX(), rect.minY()}), texCoords.bottomLeft, color},
            {nodeToWorld.apply({rect.maxX(), rect.minY()}), texCoords.bottomRight, color},
            {nodeToWorld.apply({rect.minX(), rect.maxY()}), texCoords.topLeft, color},
            {nodeToWorld.apply({rect.maxX(), rect.maxY()}), texCoords.topRight, color}};
}

Color4B drawColor(const Node& node, float alpha) {
    const Color3B tint = node.color();
    // Clamping alpha keeps the product within the opacity's own range, so the cast below cannot
    // wrap; opacity 255 at alpha 0.5 gives 127.5, rounded to 128.
    const float opacity =
        static_cast<float>(node.displayedOpacity()) * std::clamp(alpha, 0.0f, 1.0f);
    return {tint.r, tint.g, tint.b, static_cast<std::uint8_t>(std::lround(opacity))};
}

void drawSolidRect(RenderQueue& queue, const AffineTransform& nodeToWorld, const Rect& rect,
                   Color4B color) {
    if (color.a == 0 || rect.size.width <= 0.0f || rect.size.height <= 0.0f) {
        return;
    }
    queue.addSolidQuad(rectQuad(nodeToWorld, rect, {}, color));
}

}  // namespace engine
