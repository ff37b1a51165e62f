/*
 * Flies a diagonal whose sideways step is reversed once, at turnLine_, while a separate clock
 * times the shots. turned_ keeps the reversal from repeating while the plane is still past the
 * line.
 */
#include "Classes/battle/enemies/EnemyG.h"

EnemyG* EnemyG::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyG>(tier, side, index, start);
}

bool EnemyG::init(int tier, int, int index, engine::Vec2 start) {
    setUp(tier, 2, start, {90.0f, 1.0f, 10.0f});
    direction_ = start.x > 480.0f ? -1.0f : 1.0f;
    stepX_ = 5.0f * direction_;
    stepY_ = -4.0f;
    setRotation(-45.0f * direction_);
    // Half a width inside the far edge: a plane 60 wide coming from the left turns past x 450.
    turnLine_ = direction_ > 0.0f ? 480.0f - size_.width / 2.0f : size_.width / 2.0f;
    startDelay_ = static_cast<float>(index) * 0.5f;
    fireTime_ = 0.0f;
    return true;
}

void EnemyG::tick(float dt) {
    if (waitingToStart(dt)) {
        if (started_) {
            shotCount_ = 0;
        }
        return;
    }
    moveByStep();
    attack(dt);
    const float nx = positionX();
    if (!turned_ && (direction_ > 0.0f ? nx > turnLine_ : nx < turnLine_)) {
        turned_ = true;
        stepX_ = -stepX_;
        setRotation(45.0f * direction_);
    }
    if (isBelowBottom()) {
        dead_ = true;
    }
}

void EnemyG::attack(float dt) {
    if (!fireClockRings(dt, 1.0f)) {
        return;
    }
    ++shotCount_;
    // Starting at 0.3 leaves 0.7 s to the second shot; -10 then puts the next one 11 s away.
    fireTime_ = shotCount_ <= 1 ? 0.3f : -10.0f;
    fireAimed(6, 5.0f);
}
