#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// A gunship with twin guns: comes down to y 370 and fires a ring of ten, holds 1 s, slides
// out to its side, climbs back across the screen and leaves through the top. Its box is half as
// big again as its image.
class EnemyH : public SmallEnemy {
public:
    using SmallEnemy::init;
    static EnemyH* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;
    // The twin guns, while the plane moves.
    void attack(float dt);

protected:
    ~EnemyH() override = default;

private:
    float holdTime_ = 1.0f;
    bool moving_ = true;
    bool sideCheck_ = false;
};
