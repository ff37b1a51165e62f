#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace engine {

// A bar that shows part of a sprite's image, anchored at its centre like the sprite.
//
// At p % the shown part spans p % of the image along each axis whose bar change rate is 1 (an
// axis with rate 0 is always shown whole), placed around the midpoint and pushed back inside
// the image: midpoint (0, 0) with rate (1, 0) fills from the left, (1, 0) with (1, 0) shrinks
// towards the right end, (0, 1) with (0, 1) keeps the top edge. Drawn as one quad of the
// sprite's frame (trimmed and rotated frames included) in this node's colour and opacity.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    [[nodiscard]] Sprite* sprite() const { return sprite_.get(); }
    // Fractions of the image, (0, 0) its lower left.
    void setMidpoint(Vec2 midpoint);
    [[nodiscard]] Vec2 midpoint() const { return midpoint_; }
    // 0 or 1 per axis (values between blend the two).
    void setBarChangeRate(Vec2 rate);
    [[nodiscard]] Vec2 barChangeRate() const { return barChangeRate_; }
    // Clamped to 0..100; a value that is not a number counts as 0.
    void setPercentage(float percentage);
    [[nodiscard]] float percentage() const { return percentage_; }

    // The shown part of the untrimmed image, as fractions of its size (y up).
    [[nodiscard]] Rect shownFraction() const;

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

protected:
    ~ProgressTimer() override = default;

private:
    RefPtr<Sprite> sprite_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
    float percentage_ = 0.0f;
};

}  // namespace engine
