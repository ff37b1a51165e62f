#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// Drops onto the circle of radius 120 round (240, 400), swings through half of it (side >= 0
// from the right point, else from the left), fires one aimed shot on the way and climbs away.
class EnemyA : public SmallEnemy {
public:
    using SmallEnemy::init;
    static EnemyA* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;
    // The plane's one aimed shot of kind 1.
    void addBullet();

protected:
    ~EnemyA() override = default;

private:
    float angleStep_ = 2.0f;
    float angleEnd_ = 270.0f;
    bool circling_ = false;
    bool leaving_ = false;
};
