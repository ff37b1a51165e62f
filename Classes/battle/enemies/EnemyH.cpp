/*
 * Alternates between moving and holding through moving_, with the steps set anew at each change:
 * descent, hold, slide, climb. sideCheck_ is armed by the end of the hold and cleared when the
 * slide reaches a side.
 */
#include "Classes/battle/enemies/EnemyH.h"

#include "engine/core/FixedStep.h"

EnemyH* EnemyH::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyH>(tier, side, index, start);
}

bool EnemyH::init(int tier, int, int, engine::Vec2 start) {
    setUp(tier, 5, start, {90.0f, 5.0f, 15.0f});
    size_ = {size_.width * 1.5f, size_.height * 1.5f};
    stepY_ = -5.0f;
    // attack runs only while moving_ is set, so the hold doesn't advance this clock. The first
    // pair comes after 2.55 s of movement.
    fireTime_ = -2.3f;
    holdTime_ = 1.0f;
    moving_ = true;
    sideCheck_ = false;
    shotCount_ = 0;
    return true;
}

void EnemyH::tick(float dt) {
    if (moving_) {
        moveByStep();
        const float nx = positionX();
        // During the slide y is still at or below 370; the test on stepY_ keeps the ring and the
        // hold from starting again.
        if (positionY() <= 370.0f && stepY_ != 0.0f) {
            stepY_ = 0.0f;
            moving_ = false;
            fireRing(4, 10, 5.0f);
        }
        attack(dt);
        if (sideCheck_ && (nx >= 430.0f || nx <= 50.0f)) {
            // Climbs back across the screen and out through the top.
            sideCheck_ = false;
            stepY_ = 3.5f;
            stepX_ = nx > 240.0f ? -3.5f : 3.5f;
        }
    } else {
        holdTime_ -= dt;
        if (holdTime_ <= engine::kTimeTolerance) {
            moving_ = true;
            sideCheck_ = true;
            stepX_ = positionX() >= 240.0f ? 4.0f : -4.0f;
        }
    }
    // It comes in and leaves through the top, so only the top edge ends it.
    if (positionY() + size_.height >= 1100.0f) {
        dead_ = true;
    }
}

void EnemyH::attack(float dt) {
    if (!fireClockRings(dt, 0.25f)) {
        return;
    }
    ++shotCount_;
    if (shotCount_ > 7) {
        shotCount_ = 0;
        // The eighth pair still fires below; the gap after it is 0.35 s, not 0.25 s.
        fireTime_ = -0.1f;
    }
    const float gunY = positionY() - size_.height / 2.0f;
    fire(5, {positionX() - 25.0f, gunY}, 0.0f, 5.0f);
    fire(5, {positionX() + 25.0f, gunY}, 0.0f, 5.0f);
}
