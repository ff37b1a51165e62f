#pragma once

#include "engine/asset/SpriteFrame.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Node;

// The texture coordinates of a whole texture shown upright.
[[nodiscard]] FrameTexCoords wholeTexture();

// The quad over `rect` (node space, y up) under `nodeToWorld`, its corners carrying `texCoords`.
[[nodiscard]] Quad rectQuad(const AffineTransform& nodeToWorld, const Rect& rect,
                            const FrameTexCoords& texCoords, Color4B color);

// What a node draws with: its tint and its displayed opacity times `alpha` (0..1).
[[nodiscard]] Color4B drawColor(const Node& node, float alpha = 1.0f);

// Submits one untextured rectangle in node space; layers call it from draw for backdrops.
void drawSolidRect(RenderQueue& queue, const AffineTransform& nodeToWorld, const Rect& rect,
                   Color4B color);

}  // namespace engine
