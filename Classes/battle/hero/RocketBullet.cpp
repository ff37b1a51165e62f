/*
 * Supplies HeroShot with a rocket's image, speed and a hit box one and a half times the image's
 * width, then loops a flame animation; flight and end are HeroShot's.
 */
#include "Classes/battle/hero/RocketBullet.h"

#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "engine/action/Repeat.h"

RocketBullet* RocketBullet::RBulletInit(int kind, int unused, engine::Vec2 position, float angle,
                                        float attack) {
    return engine::createAutoreleased<RocketBullet>(kind, unused, position, angle, attack);
}

bool RocketBullet::init(int kind, int, engine::Vec2 position, float, float attack) {
    // Rockets climb straight whatever angle they are given.
    setUp(kind, "rocket_l_0.png", position, 0.0f, 9.0f, attack, 1.5f);
    // Without the animation the rocket still flies, showing the frame given to setUp.
    if (engine::Animate* flame = Singleton<AnimatePacker>::getInstance()->getAnimate("rocket_b")) {
        runAction(engine::RepeatForever::create(flame));
    }
    return true;
}
