#pragma once

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// A boss's shot, frame "boss_b_<sheet>_<kind>.png": a fixed step per frame along its angle (0
// straight down, positive turning left), turned to it. Born above the screen, it is kept until
// it has fallen through; it dies a full image beyond any edge. Costs the hero 10 on contact.
class BossBulletet : public EnemySpriteModel {
public:
    // `delaySteps` is not used by this kind, which never changes speed.
    static BossBulletet* BBulletetInit(int sheet, int kind, engine::Vec2 position, float angle,
                                       int delaySteps, float speed);
    using EnemySpriteModel::init;
    bool init(int sheet, int kind, engine::Vec2 position, float angle, int delaySteps, float speed);

    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    // Any contact uses it up.
    void setReomve(bool consumed, float damage) override;
    // The end of the slow-down delay: goes on at the drift speed (this kind has no delay).
    virtual void attakcEnd();

    [[nodiscard]] int sheet() const { return sheet_; }
    [[nodiscard]] int kind() const { return kind_; }
    [[nodiscard]] int delaySteps() const { return delaySteps_; }
    [[nodiscard]] float speed() const { return speed_; }
    [[nodiscard]] float topLimit() const { return topLimit_; }

protected:
    ~BossBulletet() override = default;
    // As init, then after `delay` seconds goes on at `driftSpeed` along the same line.
    bool initSlowing(int sheet, int kind, engine::Vec2 position, float angle, int delaySteps,
                     float speed, float delay, float driftSpeed);

private:
    // Goes on at `speed` along the angle it was fired at.
    void setSpeed(float speed);

    int sheet_ = 0;
    int kind_ = 0;
    int delaySteps_ = 1;
    float speed_ = 0.0f;
    float driftSpeed_ = 0.0f;
    float headingRad_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float topLimit_ = 800.0f;
};
