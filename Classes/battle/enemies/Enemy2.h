#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// A gunship that flies to its station ((160, 400) for side 0, (320, 400) for side 1, (240, 500)
// otherwise), fires three volleys of five 30/0/-30 spreads, holds 2 s and climbs away.
class Enemy2 : public SmallEnemy {
public:
    using SmallEnemy::init;
    static Enemy2* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;

protected:
    ~Enemy2() override = default;
};
