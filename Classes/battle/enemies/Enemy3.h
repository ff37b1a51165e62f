#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// One of a fan of stations (left for side 0, right otherwise, further out and higher with the
// index): flies there, fires aimed bursts of three for 3 s and climbs away.
class Enemy3 : public SmallEnemy {
public:
    using SmallEnemy::init;
    static Enemy3* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;

protected:
    ~Enemy3() override = default;
};
