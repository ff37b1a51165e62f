#include "Classes/battle/enemies/EnemyE.h"

#include "engine/core/FixedStep.h"

EnemyE* EnemyE::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyE>(tier, side, index, start);
}

bool EnemyE::init(int tier, int side, int, engine::Vec2 start) {
    mode_ = side;
    setUp(tier, 3, start, {mode_ == 0 ? 150.0f : 90.0f, 1.0f, 10.0f});
    stepY_ = -4.0f;
    stopLine_ = 480.0f;
    moving_ = true;
    holdTime_ = 0.0f;
    fireTime_ = 0.0f;
    shotCount_ = 0;
    return true;
}

void EnemyE::tick(float dt) {
    if (moving_) {
        moveByStep();
        moving_ = positionY() > stopLine_;
    } else {
        holdTime_ += dt;
        if (holdTime_ + engine::kTimeTolerance >= 2.5f) {
            // Peels off down and away from the middle; one right in the middle goes straight.
            moving_ = true;
            stopLine_ = -200.0f;
            const float x = positionX();
            stepX_ = x > 240.0f ? 2.0f : x == 240.0f ? 0.0f : -2.0f;
            setRotation(x > 240.0f ? -30.0f : x == 240.0f ? 0.0f : 30.0f);
        }
        attack(dt);
    }
    if (isBelowBottom()) {
        dead_ = true;
    }
}

void EnemyE::attack(float dt) {
    if (!fireClockRings(dt, 0.075f)) {
        return;
    }
    ++shotCount_;
    if (mode_ == 0) {
        fireSpread();
        // After the third volley the guns rest and the plane stays a second longer.
        if (restAfterBurst(5, 14, -7.0f)) {
            holdTime_ -= 1.0f;
        }
    } else {
        fireAimed(7, 5.0f);
        restAfterBurst(3, 8, -5.0f);
    }
}
