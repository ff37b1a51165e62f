/*
 * Moves a shot by a fixed step per tick and marks it dead once it is off the screen or has touched
 * something. init turns the angle into headingRad_, setSpeed turns that and a speed into the step,
 * and tick applies it. A slowing shot takes the same path, with a timed attakcEnd calling setSpeed
 * again.
 */
#include "Classes/battle/bosses/BossBulletet.h"

#include <cmath>
#include <cstdio>

#include "engine/action/ActionInstant.h"
#include "engine/action/Sequence.h"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kScreenTop = 800.0f;
constexpr float kScreenWidth = 480.0f;
constexpr float kContactDamage = 10.0f;
}  // namespace

BossBulletet* BossBulletet::BBulletetInit(int sheet, int kind, engine::Vec2 position, float angle,
                                          int delaySteps, float speed) {
    return engine::createAutoreleased<BossBulletet>(sheet, kind, position, angle, delaySteps,
                                                    speed);
}

bool BossBulletet::init(int sheet, int kind, engine::Vec2 position, float angle, int delaySteps,
                        float speed) {
    myInit();
    type_ = EntityType::kOrdinary;
    char frame[32];
    std::snprintf(frame, sizeof frame, "boss_b_%d_%d.png", sheet, kind);
    initWithSpriteFrameName(frame);
    setPosition(position);
    setRotation(angle);
    sheet_ = sheet;
    kind_ = kind;
    delaySteps_ = delaySteps;
    // Must be set before setSpeed, which reads it.
    headingRad_ = angle * kRadiansPerDegree;
    setSpeed(speed);
    width_ = contentSize().width;
    height_ = contentSize().height;
    // A column shot born at y = 1000 gets 1000 as its limit; with a flat 800 the first tick could
    // kill it before it came into view.
    topLimit_ = position.y > kScreenTop ? position.y : kScreenTop;
    attack_ = kContactDamage;
    return true;
}

void BossBulletet::setSpeed(float speed) {
    speed_ = speed;
    // At speed 6, angle 0 gives (0, 6) and angle 90 gives (-6, 0); tick subtracts stepY_, so a
    // positive one moves the shot down.
    stepX_ = -speed * std::sin(headingRad_);
    stepY_ = speed * std::cos(headingRad_);
}

bool BossBulletet::initSlowing(int sheet, int kind, engine::Vec2 position, float angle,
                               int delaySteps, float speed, float delay, float driftSpeed) {
    if (!BossBulletet::init(sheet, kind, position, angle, delaySteps, speed)) {
        return false;
    }
    driftSpeed_ = driftSpeed;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { attakcEnd(); })));
    return true;
}

void BossBulletet::attakcEnd() {
    setSpeed(driftSpeed_);
}

void BossBulletet::tick(float) {
    const float x = positionX();
    const float y = positionY();
    // Tested before the move, so a shot that steps out is marked on the following tick.
    if (y + height_ <= 0.0f || y - height_ > topLimit_ || x + width_ <= 0.0f ||
        x - width_ >= kScreenWidth) {
        dead_ = true;
        return;
    }
    setPosition(x + stepX_, y - stepY_);
}

engine::Rect BossBulletet::getCollisionRect() const {
    // The box is centred on the position and does not turn with the image.
    return {positionX() - width_ / 2.0f, positionY() - height_ / 2.0f, width_, height_};
}

void BossBulletet::setReomve(bool, float) {
    dead_ = true;
}
