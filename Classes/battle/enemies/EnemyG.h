#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// Comes in on a diagonal (from the left when it starts left of 480, else from the right),
// bounces once off the far side and leaves through the bottom; two aimed shots, 1.0 s and
// 1.7 s after it starts.
class EnemyG : public SmallEnemy {
public:
    using SmallEnemy::init;
    static EnemyG* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;
    // The firing step.
    void attack(float dt);

protected:
    ~EnemyG() override = default;

private:
    float direction_ = 1.0f;
    float turnLine_ = 0.0f;
    bool turned_ = false;
};
