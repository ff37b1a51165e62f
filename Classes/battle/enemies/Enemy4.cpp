/*
 * Moves a plane round a rectangle in fixed steps, turning it and firing at the corners until its
 * patrol time is up.
 */
#include "Classes/battle/enemies/Enemy4.h"

namespace {
constexpr float kSpeed = 6.0f;
constexpr float kBottom = 160.0f;
constexpr float kTop = 640.0f;
constexpr float kPatrolSeconds = 10.0f;
}  // namespace

Enemy4* Enemy4::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<Enemy4>(tier, side, index, start);
}

bool Enemy4::init(int tier, int side, int, engine::Vec2 start) {
    setUp(tier, 4, start, {90.0f, 50.0f, 10.0f});
    minX_ = size_.width / 2.0f;
    maxX_ = 480.0f - size_.width / 2.0f;
    aliveTime_ = 0.0f;
    // Step and rotation are paired as in the turns below: -90 goes with rightwards, 90 with
    // leftwards.
    stepX_ = side == 0 ? kSpeed : -kSpeed;
    setRotation(side == 0 ? -90.0f : 90.0f);
    return true;
}

void Enemy4::tick(float dt) {
    moveByStep();
    aliveTime_ += dt;
    const float nx = positionX();
    const float ny = positionY();
    if (aliveTime_ > kPatrolSeconds) {
        // Planes that start far outside come in during the patrol; only then can one leave.
        if (ny + size_.height <= 0.0f || ny - size_.height >= 800.0f || nx + size_.width <= 0.0f ||
            nx - size_.width >= 480.0f) {
            // Gone once its centre is a full width or height past an edge: 60 wide, at x -60 or
            // 540.
            dead_ = true;
        }
        // Skipping the corner tests keeps the last step, so the plane flies straight out.
        return;
    }
    // Every test reads the position before any correction; two turns in a frame both fire.
    if (nx < minX_ && ny >= kTop) {
        setPositionX(minX_);
        turn({0.0f, -kSpeed}, 0.0f);
    }
    if (nx >= minX_ && nx > maxX_ && ny <= kBottom) {
        setPositionX(maxX_);
        turn({0.0f, kSpeed}, 180.0f);
    }
    // The comparison is strict because the plane is put back exactly on the line: it then runs
    // right at y 160, where ny < kBottom is false, and does not turn and fire again each frame.
    if (ny < kBottom && nx >= minX_) {
        setPositionY(kBottom);
        turn({kSpeed, 0.0f}, -90.0f);
    }
    if (ny > kTop && nx >= maxX_) {
        setPositionY(kTop);
        turn({-kSpeed, 0.0f}, 90.0f);
    }
}

void Enemy4::turn(engine::Vec2 step, float rotation) {
    stepX_ = step.x;
    stepY_ = step.y;
    setRotation(rotation);
    addBullet();
}

void Enemy4::addBullet() {
    fireAimed(7, 5.0f);
}
