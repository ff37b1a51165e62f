/*
 * Sends each plane to a station worked out from its side and index, then fires aimed shots in
 * short bursts.
 */
#include "Classes/battle/enemies/Enemy3.h"

Enemy3* Enemy3::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<Enemy3>(tier, side, index, start);
}

bool Enemy3::init(int tier, int side, int index, engine::Vec2 start) {
    setUp(tier, 0, start, {90.0f, 50.0f, 10.0f});
    fireTime_ = 0.5f;
    shotCount_ = index;
    // Each index stands 100 further out and 150 higher: index 1 gets (80, 550) for side 0 and
    // (400, 550) otherwise.
    const float out = 100.0f * static_cast<float>(index);
    const engine::Vec2 station(side == 0 ? 180.0f - out : 300.0f + out,
                               400.0f + 150.0f * static_cast<float>(index));
    flyToStation(static_cast<float>(index) * 0.5f, station, 3.0f);
    return true;
}

void Enemy3::tick(float dt) {
    if (fireOn_ && fireClockRings(dt, 0.075f)) {
        fireAimed(7, 5.0f);
        ++shotCount_;
        restAfterBurst(3, 8, -1.15f);
    }
}
