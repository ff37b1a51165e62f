/*
 * Takes one fixed step down in each tick, then marks the plane dead once isBelowBottom holds.
 */
#include "Classes/battle/enemies/EnemyD.h"

EnemyD* EnemyD::EnemyInit(int unused, int tier) {
    return engine::createAutoreleased<EnemyD>(unused, tier);
}

bool EnemyD::init(int, int tier) {
    setUp(tier, 2, {}, {60.0f, 5.0f, 5.0f});
    stepY_ = -5.5f;
    return true;
}

void EnemyD::tick(float) {
    moveByStep();
    if (isBelowBottom()) {
        dead_ = true;
    }
}
