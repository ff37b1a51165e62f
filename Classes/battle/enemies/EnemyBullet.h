#pragma once

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// A small or big enemy's shot: frame "ebullets_<kind>.png", a fixed step per frame along its
// angle (degrees, 0 straight down, positive to the left), gone a full size outside the screen.
// Any hit uses it up; the controller charges its attack of 10 to the hero.
class EnemyBullet : public EnemySpriteModel {
public:
    using EnemySpriteModel::init;
    // The fourth argument is not used.
    static EnemyBullet* EBulletInit(int kind, engine::Vec2 position, float angle, int unused,
                                    float speed);
    bool init(int kind, engine::Vec2 position, float angle, int unused, float speed);

    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    void setReomve(bool consumed, float damage) override;
    void attakcEnd() {}

    [[nodiscard]] int kind() const { return kind_; }
    [[nodiscard]] float vx() const { return vx_; }
    [[nodiscard]] float vy() const { return vy_; }

protected:
    ~EnemyBullet() override = default;
    // Image, place, rotation and step: what both enemy shot kinds share.
    void setUp(int kind, engine::Vec2 position, float angle, float speed);
    // A full width or height past the bottom, the left or the right edge.
    [[nodiscard]] bool isPastBottomOrSides() const;
    void step();

    int kind_ = 0;
    float vx_ = 0.0f;  // x changes by vx each frame.
    float vy_ = 0.0f;  // y changes by -vy: positive moves down.
    engine::Size size_;
};

// The ring shot: starts fast and, `delaySteps` × 0.2 s later, crawls on in the same direction
// at 1.5 points a frame, so that a ring of them hangs in the air. Costs the hero 5.
class EnemyBulletet2 : public EnemyBullet {
public:
    using EnemyBullet::init;
    // The second argument is not used.
    static EnemyBulletet2* eBulletetInit(int kind, int unused, engine::Vec2 position, float angle,
                                         int delaySteps, float speed);
    bool init(int kind, int unused, engine::Vec2 position, float angle, int delaySteps,
              float speed);

    void tick(float dt) override;
    void attakcEnd();

protected:
    ~EnemyBulletet2() override = default;

private:
    float topLimit_ = 800.0f;
    float headingRad_ = 0.0f;
};
