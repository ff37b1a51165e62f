/*
 * Turns a shot type and an image variant into a frame name and leaves the rest to HeroShot.
 */
#include "Classes/battle/hero/HeroBullet.h"

#include <cstdio>

HeroBullet* HeroBullet::HBulletInit(int type, int variant, engine::Vec2 position, float angle,
                                    float attack) {
    return engine::createAutoreleased<HeroBullet>(type, variant, position, angle, attack);
}

bool HeroBullet::init(int type, int variant, engine::Vec2 position, float angle, float attack) {
    char frame[32];
    // Type 2 with variant 1 gives "2_bullet_1.png".
    std::snprintf(frame, sizeof frame, "%d_bullet_%d.png", type, variant);
    setUp(type, frame, position, angle, 9.0f, attack, 1.5f);
    return true;
}
