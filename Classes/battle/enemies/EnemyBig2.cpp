/*
 * Configures BigEnemy and leaves firing to the shared ringBursts, run on fireTime_. init draws a
 * random ringBase_ so the first burst's turn varies.
 */
#include "Classes/battle/enemies/EnemyBig2.h"

#include "Classes/tools/GameRandom.h"

EnemyBig2* EnemyBig2::EnemyBigInit(int unused, int tier, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyBig2>(unused, tier, start);
}

bool EnemyBig2::init(int, int tier, engine::Vec2 start) {
    setUp(tier, start, {1, 1100.0f, 430.0f, 2.0f, 15.0f});
    ringBase_ = static_cast<float>(GameRandom::below(360));
    return true;
}

void EnemyBig2::fire(float dt) {
    ringBursts(fireTime_, dt, 1);
}
