#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// Crosses at y 700 (side >= 0 from the right, else from the left), loops twice round the
// circle of radius 200 round (240, 500) firing at its centre, shoots at the hero once and leaves
// the way it was going.
class EnemyB : public SmallEnemy {
public:
    using SmallEnemy::init;
    static EnemyB* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;

protected:
    ~EnemyB() override = default;

private:
    float direction_ = 1.0f;  // +1 leftwards and counter-clockwise, -1 the mirror.
    bool circling_ = false;
    bool leaving_ = false;
};
