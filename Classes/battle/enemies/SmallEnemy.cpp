/*
 * Sets up small enemies, takes their damage and supplies the guns and flight moves they are built
 * from. Both set-up methods end in setUpWithFrame, which resets the shared fields before filling
 * in the stats. Every shot goes through fire, which builds a bullet and hands it to the Mediator.
 * fireClockRings and restAfterBurst share fireTime_: the first zeroes it when a shot is due, the
 * second may then push it below zero for a pause, so they have to run in that order.
 */
#include "Classes/battle/enemies/SmallEnemy.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/enemies/EnemyBullet.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/Singleton.h"
#include "engine/action/Actions.h"
#include "engine/core/FixedStep.h"

void SmallEnemy::setUp(int tier, int image, engine::Vec2 start, const Stats& stats) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "enemy_%d_%d.png", tier, image);
    setUpWithFrame(frame, start, stats);
}

void SmallEnemy::setUpWithFrame(const std::string& frame, engine::Vec2 start, const Stats& stats) {
    // Has to come first: it resets type, hit points, attack and score to defaults that would
    // overwrite the values set below.
    myInit();
    type_ = EntityType::kOrdinary;
    hp_ = stats.hp;
    attack_ = stats.attack;
    scoreValue_ = stats.score;
    initWithSpriteFrameName(frame);
    setPosition(start);
    size_ = contentSize();
    lastPosition_ = start;
}

engine::Rect SmallEnemy::getCollisionRect() const {
    return engine::Rect::centredOn(position(), size_);
}

void SmallEnemy::setReomve(bool, float damage) {
    hp_ -= damage;
    if (hp_ <= 0.0f) {
        // Set before getPrize, which rolls for a pick-up only when the enemy is already dead.
        dead_ = true;
        getPrize(0);
    }
}

engine::Vec2 SmallEnemy::nose() const {
    return {positionX(), positionY() - size_.height / 2.0f};
}

float SmallEnemy::aimedAngle() const {
    const std::optional<engine::Vec2> hero = Singleton<Mediator>::getInstance()->heroPosition();
    return hero ? Common::getAngle(*hero, position()) : 0.0f;
}

void SmallEnemy::fire(int kind, engine::Vec2 from, float angle, float speed) {
    Singleton<Mediator>::getInstance()->addEnemyBullet(
        EnemyBullet::EBulletInit(kind, from, angle, 1, speed));
}

void SmallEnemy::fireAimed(int kind, float speed) const {
    fire(kind, nose(), aimedAngle(), speed);
}

void SmallEnemy::fireSpread() const {
    for (const float angle : {30.0f, 0.0f, -30.0f}) {
        fire(3, nose(), angle, 5.0f);
    }
}

void SmallEnemy::fireRing(int kind, int count, float speed) const {
    const float apart = 360.0f / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
        fire(kind, position(), apart * static_cast<float>(k), speed);
    }
}

bool SmallEnemy::fireClockRings(float dt, float period) {
    fireTime_ += dt;
    if (fireTime_ + engine::kTimeTolerance < period) {
        return false;
    }
    fireTime_ = 0.0f;
    return true;
}

bool SmallEnemy::restAfterBurst(int burst, int lastShortRest, float longRest) {
    // Expects the shot to be counted already, since a count of 0 would pass too, and burst must
    // not be 0. With burst 3 and lastShortRest 6, shots 3 and 6 set the clock to -0.5 and shot 9
    // sets it to longRest, which has to be negative to act as a pause.
    if (shotCount_ % burst != 0) {
        return false;
    }
    const bool isLong = shotCount_ > lastShortRest;
    fireTime_ = isLong ? longRest : -0.5f;
    return isLong;
}

bool SmallEnemy::waitingToStart(float dt) {
    if (started_) {
        return false;
    }
    startDelay_ -= dt;
    if (startDelay_ <= engine::kTimeTolerance) {
        started_ = true;
    }
    return true;
}

void SmallEnemy::startMove() {
    fireOn_ = true;
}

void SmallEnemy::flyToStation(float delay, engine::Vec2 station, float hold) {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::MoveTo::create(1.5f, station),
        engine::CallFunc::create([this] { startMove(); }), engine::DelayTime::create(hold),
        engine::MoveTo::create(2.0f, {station.x, 900.0f}),
        engine::CallFunc::create([this] { endAction(); })));
}

void SmallEnemy::moveByStep() {
    setPosition(positionX() + stepX_, positionY() + stepY_);
}

void SmallEnemy::faceTravel() {
    setRotation(Common::getAngle(position(), lastPosition_));
    lastPosition_ = position();
}

void SmallEnemy::placeOnCircle(engine::Vec2 centre, float radius) {
    // Sine drives x and cosine y, so angles run clockwise from the top: radius 100 round (240,
    // 400) at 90 degrees gives (340, 400).
    const float rad = angle_ * kDegreesToRadians;
    setPosition(centre.x + radius * std::sin(rad), centre.y + radius * std::cos(rad));
    faceTravel();
}

bool SmallEnemy::isBelowBottom() const {
    return positionY() + size_.height < 0.0f;
}
