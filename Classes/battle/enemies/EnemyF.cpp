/*
 * Moves, fires and checks the bottom edge in every tick, with no startup wait.
 */
#include "Classes/battle/enemies/EnemyF.h"

EnemyF* EnemyF::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyF>(tier, side, index, start);
}

bool EnemyF::init(int tier, int, int, engine::Vec2 start) {
    setUp(tier, 1, start, {350.0f, 1.0f, 10.0f});
    stepY_ = -2.5f;
    // Delays only the first ring: the clock climbs from -1 to 0.75.
    fireTime_ = -1.0f;
    return true;
}

void EnemyF::tick(float dt) {
    moveByStep();
    attack(dt);
    if (isBelowBottom()) {
        dead_ = true;
    }
}

void EnemyF::attack(float dt) {
    if (fireClockRings(dt, 0.75f)) {
        fireRing(2, 12, 5.0f);
    }
}
