#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// The harmless bonus plane of the after-boss phase: straight down (side 0), rightwards (1) or
// leftwards (any other). Shot down it drops a gem and pays 20, again for every hit that finds
// it spent in the same frame.
class GiftEnemy : public SmallEnemy {
public:
    using SmallEnemy::init;
    // Only the side and the start are used.
    static GiftEnemy* EnemyInit(int side, int unusedA, int unusedB, engine::Vec2 start);
    bool init(int side, int unusedA, int unusedB, engine::Vec2 start);

    void tick(float dt) override;
    void setReomve(bool consumed, float damage) override;

protected:
    ~GiftEnemy() override = default;
};
