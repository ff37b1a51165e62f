#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

// Texture coordinates (0..1, v down from the image's top row) of an image's corners as it is
// shown upright.
struct FrameTexCoords {
    Vec2 bottomLeft;
    Vec2 bottomRight;
    Vec2 topLeft;
    Vec2 topRight;
};

// A named region of a texture, as a texture atlas describes it.
class SpriteFrame : public Ref {
public:
    // `rect`: the trimmed image in texture pixels, top-left origin, with its unrotated width and
    // height. `rotated`: stored turned 90° clockwise in the texture. `offset`: centre of the
    // trimmed image relative to the centre of the untrimmed one, in points, y up.
    // `originalSize`: the untrimmed size in points, which is a sprite's content size.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // The whole texture, untrimmed.
    static SpriteFrame* createWithTexture(Texture* texture);

    [[nodiscard]] Texture* texture() const { return texture_.get(); }
    [[nodiscard]] const Rect& rect() const { return rect_; }
    [[nodiscard]] bool isRotated() const { return rotated_; }
    [[nodiscard]] Vec2 offset() const { return offset_; }
    [[nodiscard]] Size originalSize() const { return originalSize_; }
    // Where the trimmed image lies inside the untrimmed box (points from its lower left): at
    // the offset from the box's centre.
    [[nodiscard]] Rect trimmedRect() const;
    // Where the corners of the trimmed image lie in the texture, rotation undone. All zero
    // without a texture.
    [[nodiscard]] FrameTexCoords texCoords() const;

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
