#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// A slow heavy plane, straight down at 2.5 points a frame, with a ring of twelve shots 1.75 s
// after it comes and every 0.75 s after that.
class EnemyF : public SmallEnemy {
public:
    using SmallEnemy::init;
    static EnemyF* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;
    // The firing step.
    void attack(float dt);

protected:
    ~EnemyF() override = default;
};
