#pragma once

#include "Classes/battle/enemies/BigEnemy.h"
#include "engine/base/Geometry.h"

// Aimed triple lines: three parallel slowing shots at the hero every 0.35 s, three volleys,
// then a 1.5 s rest, for 15 s. It holds 50 points higher than the others.
class EnemyBig3 : public BigEnemy {
public:
    using BigEnemy::init;
    // The first argument is not used.
    static EnemyBig3* EnemyBigInit(int unused, int tier, engine::Vec2 start);
    bool init(int unused, int tier, engine::Vec2 start);

protected:
    ~EnemyBig3() override = default;
    void fire(float dt) override;

private:
    void fireLines();
};
