/*
 * Runs the shared sweepCross and ringBursts from one fire call, with ringTime_ kept apart as the
 * rings' own clock.
 */
#include "Classes/battle/enemies/EnemyBig4.h"

EnemyBig4* EnemyBig4::EnemyBigInit(int unused, int tier, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyBig4>(unused, tier, start);
}

bool EnemyBig4::init(int, int tier, engine::Vec2 start) {
    setUp(tier, start, {0, 1200.0f, 430.0f, 2.0f, 15.0f});
    return true;
}

void EnemyBig4::fire(float dt) {
    sweepCross(dt, 8.0f);
    ringBursts(ringTime_, dt, 4);
}
