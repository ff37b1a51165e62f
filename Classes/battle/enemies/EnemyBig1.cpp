/*
 * Configures BigEnemy through setUp and leaves the whole attack to the shared sweepCross, called
 * from the fire override.
 */
#include "Classes/battle/enemies/EnemyBig1.h"

EnemyBig1* EnemyBig1::EnemyBigInit(int unused, int tier, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyBig1>(unused, tier, start);
}

bool EnemyBig1::init(int, int tier, engine::Vec2 start) {
    setUp(tier, start, {0, 1100.0f, 430.0f, 2.0f, 10.0f});
    return true;
}

void EnemyBig1::fire(float dt) {
    sweepCross(dt, 6.0f);
}
