/*
 * Runs a pod through three phases: rising, firing and leaving. tick moves it and, at the end of
 * the rise, schedules attakc; attakc counts the firing time, launches rockets through the Mediator
 * and finally hands back to tick by setting leaving_. While firing, the pod stands still.
 */
#include "Classes/battle/hero/HeroRocket.h"

#include <array>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/hero/RocketBullet.h"
#include "Classes/foundation/Singleton.h"
#include "engine/core/FixedStep.h"

namespace {
constexpr std::array<engine::Vec2, HeroRocket::kPods> kStartPositions{{
    {90.0f, -60.0f},
    {390.0f, -60.0f},
    {60.0f, -160.0f},
    {420.0f, -160.0f},
    {17.0f, -200.0f},
    {463.0f, -200.0f},
    {115.0f, -185.0f},
    {365.0f, -185.0f},
    {180.0f, -185.0f},
    {300.0f, -185.0f},
}};
constexpr float kRiseDistance = 170.0f;
constexpr float kFireInterval = 1.0f / 3.0f;
constexpr float kFireSeconds = 5.5f;
constexpr float kGoneAt = 900.0f;
}  // namespace

HeroRocket* HeroRocket::HRocketInit(int index) {
    return engine::createAutoreleased<HeroRocket>(index);
}

engine::Vec2 HeroRocket::startPosition(int index) {
    return kStartPositions[static_cast<std::size_t>(index)];
}

bool HeroRocket::init(int index) {
    // Checked before startPosition, which indexes its table without a range check.
    if (index < 0 || index >= kPods) {
        return false;
    }
    myInit();
    type_ = EntityType::kUntouchable;
    attack_ = 50.0f;
    initWithSpriteFrameName("hero_rocket.png");
    setPosition(startPosition(index));
    box_ = contentSize();
    rising_ = true;
    return true;
}

// Pods start below the screen, so the base's bottom-edge death does not apply.
void HeroRocket::tick(float) {
    if (rising_) {
        // Progress grows by 4 while the pod moves 6, so the 170 is not the distance covered: it
        // takes 43 frames, or 258 points, and a pod from -60 stops at 198.
        riseProgress_ += 4.0f;
        setPositionY(positionY() + 6.0f);
        if (riseProgress_ >= kRiseDistance) {
            rising_ = false;
            firing_ = true;
            schedule([this](float dt) { attakc(dt); }, kFireInterval, "attakc");
        }
    }
    if (leaving_) {
        setPositionY(positionY() + 10.0f);
        if (positionY() >= kGoneAt) {
            dead_ = true;
        }
    }
}

engine::Rect HeroRocket::getCollisionRect() const {
    return engine::Rect::centredOn(position(), box_);
}

// Empty on purpose, so a hit does not end the pod; the height test in tick does that.
void HeroRocket::setReomve(bool, float) {
}

void HeroRocket::attakc(float dt) {
    fireTime_ += dt;
    // With calls 1/3 s apart, the 16th comes at about 5.33 s and still fires; the 17th, at about
    // 5.67 s, stops the timer instead, giving 16 rockets per pod.
    if (fireTime_ + engine::kTimeTolerance >= kFireSeconds) {
        firing_ = false;
        leaving_ = true;
        unscheduleAllCallbacks();
        return;
    }
    Singleton<Mediator>::getInstance()->addHeroBullet(
        RocketBullet::RBulletInit(9, 0, {positionX(), positionY() + 60.0f}, 0.0f, 20.0f));
}
