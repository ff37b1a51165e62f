#pragma once

#include <optional>
#include <string>

#include "engine/asset/SpriteFrame.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that shows one sprite frame, anchored at its centre. Its content size is the frame's
// untrimmed size. A frame or image that cannot be found gives an empty sprite (content size 0,
// draws nothing) and one log line naming it, never a null or a crash.
class Sprite : public Node {
public:
    static Sprite* create();
    // Through the texture cache.
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Through the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& imageFile);
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // Null shows nothing. The content size follows the frame.
    void setSpriteFrame(SpriteFrame* frame);
    // A name the cache does not know logs one line and keeps the current frame.
    void setSpriteFrameByName(const std::string& frameName);
    [[nodiscard]] SpriteFrame* displayFrame() const { return frame_.get(); }
    [[nodiscard]] Texture* texture() const;

    // Mirrors the image (not the children).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    [[nodiscard]] bool isFlippedX() const { return flippedX_; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    [[nodiscard]] BlendMode blendMode() const { return blendMode_; }

    // Where the frame's trimmed image lies in the sprite's box (points from its lower left)
    // and the texture corners shown there, mirrored as the flips say.
    struct ShownImage {
        Rect area;
        FrameTexCoords texCoords;
    };
    // Nothing while the sprite shows nothing.
    [[nodiscard]] std::optional<ShownImage> shownImage() const;
    // The quad this sprite draws under `nodeToWorld`; false when it shows nothing.
    [[nodiscard]] bool makeQuad(const AffineTransform& nodeToWorld, Quad& quad) const;
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

protected:
    ~Sprite() override;

private:
    RefPtr<SpriteFrame> frame_;
    BlendMode blendMode_ = BlendMode::Alpha;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
