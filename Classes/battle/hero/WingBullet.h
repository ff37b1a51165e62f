#pragma once

#include "Classes/battle/hero/HeroShot.h"

// A wing plane's shot: frame "wing_<kind>_<variant>.png", 8 points a frame along its angle,
// attack 7, 12 or 17 by kind.
class WingBullet : public HeroShot {
public:
    using HeroShot::init;
    static WingBullet* WBulletInit(int kind, engine::Vec2 position, float angle, int variant);
    bool init(int kind, engine::Vec2 position, float angle, int variant);

protected:
    ~WingBullet() override = default;
};
