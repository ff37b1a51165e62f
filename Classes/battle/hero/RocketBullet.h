#pragma once

#include "Classes/battle/hero/HeroShot.h"

// A rocket of the lightning skill's pods: animated, straight up 9 points a frame whatever the
// angle.
class RocketBullet : public HeroShot {
public:
    using HeroShot::init;
    static RocketBullet* RBulletInit(int kind, int unused, engine::Vec2 position, float angle,
                                     float attack);
    bool init(int kind, int unused, engine::Vec2 position, float angle, float attack);

protected:
    ~RocketBullet() override = default;
};
