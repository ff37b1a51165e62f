#pragma once

#include "Classes/battle/enemies/BigEnemy.h"
#include "engine/base/Geometry.h"

// The swinging cross: four straight shots every 0.2 s, the cross turning 6 degrees a step
// between 0 and 90, for 10 s.
class EnemyBig1 : public BigEnemy {
public:
    using BigEnemy::init;
    // The first argument is not used.
    static EnemyBig1* EnemyBigInit(int unused, int tier, engine::Vec2 start);
    bool init(int unused, int tier, engine::Vec2 start);

protected:
    ~EnemyBig1() override = default;
    void fire(float dt) override;
};
