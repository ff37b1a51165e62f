#pragma once

#include "Classes/battle/enemies/BigEnemy.h"
#include "engine/base/Geometry.h"

// Jittered rings in threes: nine slowing shots every 0.5 s, three rings, a 2.3 s rest and a new
// random turn, for 15 s.
class EnemyBig2 : public BigEnemy {
public:
    using BigEnemy::init;
    // The first argument is not used.
    static EnemyBig2* EnemyBigInit(int unused, int tier, engine::Vec2 start);
    bool init(int unused, int tier, engine::Vec2 start);

protected:
    ~EnemyBig2() override = default;
    void fire(float dt) override;
};
