#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// Weaves down at 5 points a frame, about 82 points either way, one wave every 103 frames
// (side -1 swings right first, any other left). It never fires.
class EnemyC : public SmallEnemy {
public:
    using SmallEnemy::init;
    static EnemyC* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;

protected:
    ~EnemyC() override = default;

private:
    float direction_ = 1.0f;
};
