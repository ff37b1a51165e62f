/*
 * Moves enemy shots by a step worked out once from angle and speed, then applied by tick until the
 * shot is off the screen. Both classes build on the same setUp, edge test and step; the second
 * also schedules attakcEnd, which swaps the step for a slower one while tick carries on unchanged.
 */
#include "Classes/battle/enemies/EnemyBullet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/action/Actions.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kScreenWidth = 480.0f;
constexpr float kScreenTop = 800.0f;
constexpr float kCrawlSpeed = 1.5f;
constexpr float kSecondsPerDelayStep = 0.2f;
}  // namespace

EnemyBullet* EnemyBullet::EBulletInit(int kind, engine::Vec2 position, float angle, int unused,
                                      float speed) {
    return engine::createAutoreleased<EnemyBullet>(kind, position, angle, unused, speed);
}

bool EnemyBullet::init(int kind, engine::Vec2 position, float angle, int, float speed) {
    setUp(kind, position, angle, speed);
    attack_ = 10.0f;
    return true;
}

void EnemyBullet::setUp(int kind, engine::Vec2 position, float angle, float speed) {
    myInit();
    kind_ = kind;
    // Any int fits: 9 characters, up to 11 for the number, 4 for the suffix and the terminator
    // make 25.
    char frame[32];
    std::snprintf(frame, sizeof frame, "ebullets_%d.png", kind);
    initWithSpriteFrameName(frame);
    setPosition(position);
    setRotation(angle);
    // Angle 0 gives vx_ 0 and vy_ = speed, straight down once step subtracts it; angle 90 gives
    // vx_ = -speed, straight left.
    const float rad = angle * kDegreesToRadians;
    vx_ = -speed * std::sin(rad);
    vy_ = speed * std::cos(rad);
    size_ = contentSize();
}

bool EnemyBullet::isPastBottomOrSides() const {
    const float x = positionX();
    return positionY() + size_.height <= 0.0f || x + size_.width <= 0.0f ||
           x - size_.width >= kScreenWidth;
}

void EnemyBullet::step() {
    setPosition(positionX() + vx_, positionY() - vy_);
}

void EnemyBullet::tick(float) {
    // Tested before moving, so a shot that has just left is marked dead on the following tick.
    if (isPastBottomOrSides() || positionY() - size_.height >= kScreenTop) {
        dead_ = true;
        return;
    }
    step();
}

engine::Rect EnemyBullet::getCollisionRect() const {
    return engine::Rect::centredOn(position(), size_);
}

void EnemyBullet::setReomve(bool, float) {
    dead_ = true;
}

// ---- EnemyBulletet2

EnemyBulletet2* EnemyBulletet2::eBulletetInit(int kind, int unused, engine::Vec2 position,
                                              float angle, int delaySteps, float speed) {
    return engine::createAutoreleased<EnemyBulletet2>(kind, unused, position, angle, delaySteps,
                                                      speed);
}

bool EnemyBulletet2::init(int kind, int, engine::Vec2 position, float angle, int delaySteps,
                          float speed) {
    // Calls setUp and not EnemyBullet::init, which would set attack_ to 10.
    setUp(kind, position, angle, speed);
    type_ = EntityType::kOrdinary;
    headingRad_ = angle * kDegreesToRadians;
    // A shot born at y 900 gets 900 as its limit; one born at 700 keeps 800.
    topLimit_ = std::max(kScreenTop, position.y);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(delaySteps) * kSecondsPerDelayStep),
        engine::CallFunc::create([this] { attakcEnd(); })));
    return true;
}

void EnemyBulletet2::attakcEnd() {
    // Same formula as in setUp, so only the length of the step changes, not its direction.
    vx_ = -kCrawlSpeed * std::sin(headingRad_);
    vy_ = kCrawlSpeed * std::cos(headingRad_);
}

void EnemyBulletet2::tick(float) {
    // Strictly past its top limit: a shot born above the screen lives through its first tick.
    if (isPastBottomOrSides() || positionY() - size_.height > topLimit_) {
        dead_ = true;
        return;
    }
    step();
}
