/*
 * Describes a region of a texture and works out where it sits in the untrimmed image and which
 * texture coordinates draw it. The region is measured in texels, the offset and original size in
 * points, so the texture's density links the two.
 */
#include "engine/asset/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (texture == nullptr) {
        // A null texture gives an empty frame, not a null pointer.
        return create(nullptr, {}, false, {}, {});
    }
    const Size pixels(static_cast<float>(texture->pixelsWide()),
                      static_cast<float>(texture->pixelsHigh()));
    return create(texture, Rect({0.0f, 0.0f}, pixels), false, {}, texture->contentSize());
}

// Centres the region in the original size, then shifts it by the offset. At density 2, a 40 by 20
// region is 20 by 10 points; in a 30 by 30 original with offset (1, 0) it starts at (6, 10).
Rect SpriteFrame::trimmedRect() const {
    const float density = texture_ ? texture_->density() : 1.0f;
    const Size size(rect_.size.width / density, rect_.size.height / density);
    return {(originalSize_.width - size.width) * 0.5f + offset_.x,
            (originalSize_.height - size.height) * 0.5f + offset_.y, size.width, size.height};
}

FrameTexCoords SpriteFrame::texCoords() const {
    // Also keeps the divisions below from dividing by zero.
    if (!texture_ || texture_->pixelsWide() == 0 || texture_->pixelsHigh() == 0) {
        return {};
    }
    const float wide = static_cast<float>(texture_->pixelsWide());
    const float high = static_cast<float>(texture_->pixelsHigh());
    const float left = rect_.origin.x / wide;
    const float top = rect_.origin.y / high;
    if (rotated_) {
        // Stored turned 90° clockwise: the image's left edge is the region's top row.
        const float right = (rect_.origin.x + rect_.size.height) / wide;
        // Width and height swap because rect_ keeps the upright size: a 40 by 20 frame covers 20
        // texels across and 40 down.
        const float bottom = (rect_.origin.y + rect_.size.width) / high;
        return {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    }
    const float right = (rect_.origin.x + rect_.size.width) / wide;
    const float bottom = (rect_.origin.y + rect_.size.height) / high;
    return {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
}

}  // namespace engine
