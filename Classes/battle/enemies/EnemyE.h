#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// Drops to y 480, fires while it holds there 2.5 s, then peels off down and away from the
// middle. The side is a mode: 0 fires three volleys of 30/0/-30 spreads and stays a second
// longer; any other fires aimed bursts of three.
class EnemyE : public SmallEnemy {
public:
    using SmallEnemy::init;
    static EnemyE* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;
    // The firing step, while the plane holds.
    void attack(float dt);

protected:
    ~EnemyE() override = default;

private:
    int mode_ = 0;
    float stopLine_ = 480.0f;
    float holdTime_ = 0.0f;
    bool moving_ = true;
};
