#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/scene/RectQuad.h"

namespace engine {

namespace {

Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}

// The texture coordinate at (u, v) across a frame's image, u from its left, v from its bottom.
// The corners form a parallelogram, so this is exact for rotated frames too.
Vec2 texCoordAt(const FrameTexCoords& corners, float u, float v) {
    return lerp(lerp(corners.bottomLeft, corners.bottomRight, u),
                lerp(corners.topLeft, corners.topRight, u), v);
}

// One axis of the shown part: `alpha` of the length where the rate is 1, all of it where it
// is 0, centred on the midpoint and shifted back inside 0..1.
void shownSpan(float midpoint, float rate, float alpha, float& low, float& high) {
    const float half = ((1.0f - rate) + alpha * rate) * 0.5f;
    low = midpoint - half;
    high = midpoint + half;
    if (low < 0.0f) {
        high -= low;
        low = 0.0f;
    }
    if (high > 1.0f) {
        low -= high - 1.0f;
        high = 1.0f;
    }
    low = std::clamp(low, 0.0f, 1.0f);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>(
        [&](ProgressTimer& timer) { return timer.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init() || sprite == nullptr) {
        return false;
    }
    sprite_ = sprite;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite->contentSize());
    return true;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = percentage >= 0.0f ? std::min(percentage, 100.0f) : 0.0f;
}

Rect ProgressTimer::shownFraction() const {
    const float alpha = percentage_ / 100.0f;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    shownSpan(midpoint_.x, barChangeRate_.x, alpha, minX, maxX);
    shownSpan(midpoint_.y, barChangeRate_.y, alpha, minY, maxY);
    return {minX, minY, maxX - minX, maxY - minY};
}

void ProgressTimer::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    const std::optional<Sprite::ShownImage> image = sprite_->shownImage();
    if (!image) {
        return;
    }
    SpriteFrame* frame = sprite_->displayFrame();
    const Size full = frame->originalSize();
    // A flipped sprite's image is mirrored inside its box; the bar still runs its own way.
    const Rect& trimmed = image->area;
    const Rect fraction = shownFraction();
    const float left = std::max(fraction.minX() * full.width, trimmed.minX());
    const float right = std::min(fraction.maxX() * full.width, trimmed.maxX());
    const float bottom = std::max(fraction.minY() * full.height, trimmed.minY());
    const float top = std::min(fraction.maxY() * full.height, trimmed.maxY());
    if (right <= left || top <= bottom) {
        return;
    }
    const float u0 = (left - trimmed.minX()) / trimmed.size.width;
    const float u1 = (right - trimmed.minX()) / trimmed.size.width;
    const float v0 = (bottom - trimmed.minY()) / trimmed.size.height;
    const float v1 = (top - trimmed.minY()) / trimmed.size.height;
    const FrameTexCoords& corners = image->texCoords;
    const FrameTexCoords shown{texCoordAt(corners, u0, v0), texCoordAt(corners, u1, v0),
                               texCoordAt(corners, u0, v1), texCoordAt(corners, u1, v1)};
    queue.addQuad(
        frame->texture(), sprite_->blendMode(),
        rectQuad(nodeToWorld, {left, bottom, right - left, top - bottom}, shown, drawColor(*this)));
}

}  // namespace engine
