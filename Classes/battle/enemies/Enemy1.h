#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// A scripted dive: down to y 500, out to one edge at y 380 (side 0 left, any other right),
// across to (240, -100) and gone. It never fires.
class Enemy1 : public SmallEnemy {
public:
    using SmallEnemy::init;
    static Enemy1* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;

protected:
    ~Enemy1() override = default;
};
