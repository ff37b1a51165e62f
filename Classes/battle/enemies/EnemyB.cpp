/*
 * Runs a straight pass, a looping phase and a second straight pass from one tick, with direction_
 * mirroring every step and comparison. Both straight passes share a branch; leaving_ stops the
 * second from entering the circle again.
 */
#include "Classes/battle/enemies/EnemyB.h"

#include "Classes/foundation/Common.h"

namespace {
const engine::Vec2 kCentre(240.0f, 500.0f);
constexpr float kRadius = 200.0f;
constexpr float kLoopsEnd = 720.0f;  // Two full turns, in degrees.
}  // namespace

EnemyB* EnemyB::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyB>(tier, side, index, start);
}

bool EnemyB::init(int tier, int side, int index, engine::Vec2 start) {
    setUp(tier, 4, start, {150.0f, 50.0f, 10.0f});
    direction_ = side >= 0 ? 1.0f : -1.0f;
    setRotation(90.0f * direction_);
    angle_ = 0.0f;
    startDelay_ = static_cast<float>(index) * 0.5f;
    // The fire clock starts ahead by index: index 2 starts at 1.0, so its first shot comes 2.6 s
    // into the loop instead of 3.6 s.
    fireTime_ = static_cast<float>(index) * 0.5f;
    return true;
}

void EnemyB::tick(float dt) {
    if (waitingToStart(dt)) {
        return;
    }
    if (!circling_) {
        setPositionX(positionX() - 6.0f * direction_);
        const float x = positionX();
        const bool pastMiddle = direction_ > 0.0f ? x <= kCentre.x : x >= kCentre.x;
        if (pastMiddle && !leaving_) {
            circling_ = true;
        }
        if (direction_ > 0.0f ? x <= -100.0f : x >= 580.0f) {
            dead_ = true;
        }
        return;
    }
    angle_ -= 1.5f * direction_;
    // At 1.5 degrees a tick the two turns take 480 ticks. The last one still places the plane on
    // the circle.
    if (std::abs(static_cast<int>(angle_)) >= static_cast<int>(kLoopsEnd)) {
        circling_ = false;
        leaving_ = true;
        angle_ = kLoopsEnd * direction_;
        fireAimed(7, 5.0f);
    }
    if (fireClockRings(dt, 3.6f)) {
        fire(0, nose(), Common::getAngle(kCentre, position()), 7.0f);
        fireTime_ = 1.5f;
    }
    placeOnCircle(kCentre, kRadius);
}
