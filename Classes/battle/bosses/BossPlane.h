#pragma once

#include <initializer_list>
#include <string>

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

// A boss's fixed numbers. Its sheet "bs_<sheet>_<kind>.plist" holds its image
// "boss_<sheet>_<kind>.png", its banner texts and its bullets.
struct BossTraits {
    int sheet = 0;
    int kind = 0;
    float hp = 0.0f;
    float score = 0.0f;
    float entryDrop = 0.0f;     // Points it flies down after the 2 s wait,
    float entrySeconds = 0.0f;  // in this time.
    float leftTurn = 0.0f;      // It turns round at or beyond these x.
    float rightTurn = 0.0f;
    float cruiseSeconds = 0.0f;  // A burst comes once it has cruised this long
    float windowLeft = 0.0f;     // and stands between these x (both included).
    float windowRight = 0.0f;
    float burstSeconds = 0.0f;
    float volleyInterval = 0.0f;
    float volleyStart = 0.0f;
    float burstShotInterval = 0.0f;
    float burstShotStart = 0.0f;
};

// What every boss shares: it flies in behind a warning banner, immune until it arrives; then it
// glides between its turning points firing volleys, and whenever it has cruised long enough and
// is near the middle it stops for a burst. Its gauge follows its hit points; at 0 it bursts
// into four explosions, shakes the battle, pays its score and starts the after-boss phase.
//
// The timers carry their overshoot, so a pattern keeps its rhythm over uneven frames.
class BossPlane : public EnemySpriteModel {
public:
    static constexpr float kEntryWait = 2.0f;
    // The banner's animations, loaded with each boss and freed with it.
    static constexpr const char* kBannerAnimations = "boss_appear.xml";

    void tick(float dt) override;
    // Centred on the boss: 0.9 of its image's width, 0.75 of its height.
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    // Damage, ignored while it flies in.
    void setReomve(bool unused, float damage) override;
    // Arrived: vulnerable, cruising, its gauge shown.
    void attakcEnd();

    [[nodiscard]] const BossTraits& traits() const { return traits_; }
    [[nodiscard]] bool isEntering() const { return !isCruising_ && !isBursting_; }
    [[nodiscard]] bool isCruising() const { return isCruising_; }
    [[nodiscard]] bool isBursting() const { return isBursting_; }
    [[nodiscard]] float phaseTime() const { return phaseTime_; }
    [[nodiscard]] float volleyTime() const { return volleyTime_; }
    [[nodiscard]] int volleyCount() const { return volleyCount_; }
    [[nodiscard]] float burstTime() const { return burstTime_; }
    [[nodiscard]] float burstShotTime() const { return burstShotTime_; }
    [[nodiscard]] float spinAngle() const { return spinAngle_; }
    [[nodiscard]] engine::ProgressTimer* hpGauge() const { return hpGauge_.get(); }
    [[nodiscard]] engine::Sprite* hpGaugeFrame() const { return hpGaugeFrame_.get(); }
    [[nodiscard]] std::string sheetFile() const;

protected:
    // The common creation; each boss then sets its own starting values.
    bool initBoss(const BossTraits& traits, engine::Vec2 start);
    // Sheet and animations freed; a boss that died in a running battle also takes its gauge
    // away and clears the enemy fire.
    ~BossPlane() override;

    // The cruise's fire after the move. Base: the volley timer, then fireVolley.
    virtual void cruiseFire(float dt);
    virtual void fireVolley() = 0;
    // The burst's fire. Base: the burst shot timer, then fireBurstShot.
    virtual void burstFire(float dt);
    virtual void fireBurstShot() {}
    // The burst is over: the boss's own resets and its closing shot.
    virtual void endBurst() {}

    // The burst has lasted at most / at least `seconds`.
    [[nodiscard]] bool burstUpTo(float seconds) const;
    [[nodiscard]] bool burstFrom(float seconds) const;
    // Whether a timer has reached `interval`; if so it gives up the interval, keeping the rest.
    [[nodiscard]] static bool lapse(float& timer, float interval);

    // Shots at the boss's position plus `offset`.
    template <class Bullet>
    void shoot(int sheet, int kind, engine::Vec2 offset, float angle, float speed,
               int delaySteps = 1) {
        launch(Bullet::BBulletetInit(sheet, kind, position() + offset, angle, delaySteps, speed));
    }
    // `count` shots at angles base, base + step, ...
    template <class Bullet>
    void ring(int sheet, int kind, engine::Vec2 offset, int count, float base, float step,
              float speed, int delaySteps = 1) {
        for (int i = 0; i < count; ++i) {
            shoot<Bullet>(sheet, kind, offset, base + static_cast<float>(i) * step, speed,
                          delaySteps);
        }
    }
    // Straight down from above the screen: at `x`, one shot at each height.
    void column(int sheet, int kind, float x, std::initializer_list<float> heights, float speed);
    // From the boss's centre towards the hero.
    [[nodiscard]] float aimAngle() const;
    // The hero's x, or the boss's when there is none.
    [[nodiscard]] float heroX() const;
    // A non-negative draw modulo m.
    [[nodiscard]] static int randMod(int m);

    bool burstFlag_ = false;
    float phaseTime_ = 0.0f;
    float volleyTime_ = 0.0f;
    int volleyCount_ = 0;
    float burstTime_ = 0.0f;
    float burstShotTime_ = 0.0f;
    float spinAngle_ = 0.0f;

private:
    void cruise(float dt);
    void burst(float dt);
    void die();
    void launch(EnemySpriteModel* shot);

    BossTraits traits_;
    bool isCruising_ = false;
    bool isBursting_ = false;
    float hitWidth_ = 0.0f;
    float hitHeight_ = 0.0f;
    // Children of the battle layer, not of the boss.
    engine::WeakPtr<engine::ProgressTimer> hpGauge_;
    engine::WeakPtr<engine::Sprite> hpGaugeFrame_;
};
