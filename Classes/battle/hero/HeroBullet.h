#pragma once

#include "Classes/battle/hero/HeroShot.h"

// The hero plane's shot: frame "<type>_bullet_<variant>.png", 9 points a frame along its angle,
// turned to it.
class HeroBullet : public HeroShot {
public:
    using HeroShot::init;
    static HeroBullet* HBulletInit(int type, int variant, engine::Vec2 position, float angle,
                                   float attack);
    bool init(int type, int variant, engine::Vec2 position, float angle, float attack);

protected:
    ~HeroBullet() override = default;
};
