#pragma once

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// What the two blasts from the hero share: a square hit box 230 points wide at scale 1 that
// follows the sprite's scale, enemy fire swept from it on a timer, and two steps to its end
// (a last growth to 8×, then dead). A blast is never used up by what it hits.
class HeroBlast : public EnemySpriteModel {
public:
    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    void setReomve(bool consumed, float damage) override;
    // The sweep timer.
    void Collision(float dt);
    // The end of each growth: the last growth, then dead.
    void attakcEnd();

    [[nodiscard]] int stepCount() const { return step_; }

protected:
    ~HeroBlast() override = default;

    // Takes the hit box from the current scale and sweeps every `sweepInterval` seconds; the
    // last growth will take `lastGrowthSeconds`.
    void startBlast(float sweepInterval, float lastGrowthSeconds);
    // Called as the last growth begins.
    virtual void beforeLastGrowth() {}

private:
    static constexpr float kSide = 230.0f;

    engine::Size currentSize_;
    float lastGrowthSeconds_ = 0.0f;
    int step_ = 0;
};
