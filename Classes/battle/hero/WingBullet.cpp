/*
 * Turns kind and variant into a frame name and an attack value, then leaves flight, hit box and
 * end to HeroShot through setUp.
 */
#include "Classes/battle/hero/WingBullet.h"

#include <cstdio>

WingBullet* WingBullet::WBulletInit(int kind, engine::Vec2 position, float angle, int variant) {
    return engine::createAutoreleased<WingBullet>(kind, position, angle, variant);
}

bool WingBullet::init(int kind, engine::Vec2 position, float angle, int variant) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "wing_%d_%d.png", kind, variant);
    setUp(kind, frame, position, angle, 8.0f, 7.0f + 5.0f * static_cast<float>(kind), 1.0f);
    return true;
}
