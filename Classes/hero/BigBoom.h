#pragma once

#include "Classes/battle/EnemySpriteModel.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

// The bomb skill: a blast that grows from the hero to cover the screen in 1.25 s, hurting
// every enemy it overlaps each frame and clearing enemy fire (not pick-ups) every 1/30 s.
class BigBoom : public EnemySpriteModel {
public:
    static BigBoom* BigBoomInit();
    bool init() override;

    // The blast's size follows its scale.
    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    // Never used up.
    void setReomve(bool consumed, float damage) override;
    // The sweep timer.
    void Collision(float dt);
    // The end of each growth: ring gone and the big growth, then dead.
    void attakcEnd();

    [[nodiscard]] engine::Sprite* ring() const { return ring_.get(); }
    [[nodiscard]] int stepCount() const { return step_; }

protected:
    ~BigBoom() override;

private:
    engine::Size baseSize_{230.0f, 230.0f};
    engine::Size currentSize_;
    int step_ = 0;
    engine::RefPtr<engine::Sprite> ring_;  // A child of the HUD while the first growth runs.
};
