/*
 * Steers by a sine: the fall is constant while tick advances angle_ and derives the sideways step
 * from it. The plane is turned to its travel after the move, and the bottom edge ends it.
 */
#include "Classes/battle/enemies/EnemyC.h"

#include <cmath>

namespace {
constexpr float kSpeed = 5.0f;
}  // namespace

EnemyC* EnemyC::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyC>(tier, side, index, start);
}

bool EnemyC::init(int tier, int side, int index, engine::Vec2 start) {
    setUp(tier, 2, start, {90.0f, 5.0f, 3.0f});
    direction_ = side == -1 ? -1.0f : 1.0f;
    angle_ = 0.0f;
    stepY_ = -kSpeed;
    startDelay_ = static_cast<float>(index) * 0.5f;
    return true;
}

void EnemyC::tick(float dt) {
    if (waitingToStart(dt)) {
        return;
    }
    angle_ += 3.5f * direction_;
    // With direction_ 1 the sine starts positive, so x falls first; after about 26 ticks the angle
    // passes 90 and the sideways step peaks near 5.
    stepX_ = -kSpeed * std::sin(angle_ * kDegreesToRadians);
    moveByStep();
    faceTravel();
    if (isBelowBottom()) {
        dead_ = true;
    }
}
