/*
 * Sends a plane to one of three stations and fires spreads from there, using the base class's
 * helpers for flight, timing and rests.
 */
#include "Classes/battle/enemies/Enemy2.h"

Enemy2* Enemy2::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<Enemy2>(tier, side, index, start);
}

bool Enemy2::init(int tier, int side, int index, engine::Vec2 start) {
    setUp(tier, 3, start, {90.0f, 50.0f, 10.0f});
    fireTime_ = 0.5f;
    shotCount_ = index;
    const engine::Vec2 station = side == 0   ? engine::Vec2(160.0f, 400.0f)
                                 : side == 1 ? engine::Vec2(320.0f, 400.0f)
                                             : engine::Vec2(240.0f, 500.0f);
    flyToStation(0.0f, station, 2.0f);
    return true;
}

void Enemy2::tick(float dt) {
    // fireOn_ is tested first, so the fire clock is not advanced here while it is off.
    if (fireOn_ && fireClockRings(dt, 0.075f)) {
        fireSpread();
        ++shotCount_;
        restAfterBurst(5, 14, -5.0f);
    }
}
