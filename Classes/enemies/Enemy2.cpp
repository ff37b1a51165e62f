/*
 * An action sequence drives the plane's whole course: 1.5 s to its station, 2 s there, 2 s up to y
 * 900, then endAction. startMove sets fireOn_ on arrival, and tick fires nothing before that; the
 * flag stays set during the climb.
 */
#include "Classes/enemies/Enemy2.h"

#include "engine/action/Actions.h"

Enemy2* Enemy2::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<Enemy2>(tier, side, index, start);
}

bool Enemy2::init(int tier, int side, int index, engine::Vec2 start) {
    setUp(tier, 3, start, {90.0f, 50.0f, 10.0f});
    fireTime_ = 0.5f;
    shotCount_ = index;
    // Side 0 and side 1 take the two lower stations; any other value takes the higher middle one.
    const engine::Vec2 station = side == 0   ? engine::Vec2(160.0f, 400.0f)
                                 : side == 1 ? engine::Vec2(320.0f, 400.0f)
                                             : engine::Vec2(240.0f, 500.0f);
    runAction(engine::Sequence::create(
        engine::MoveTo::create(1.5f, station), engine::CallFunc::create([this] { startMove(); }),
        engine::DelayTime::create(2.0f), engine::MoveTo::create(2.0f, {station.x, 900.0f}),
        engine::CallFunc::create([this] { endAction(); })));
    return true;
}

void Enemy2::startMove() {
    fireOn_ = true;
}

void Enemy2::tick(float dt) {
    if (fireOn_ && fireClockRings(dt, 0.075f)) {
        fireSpread();
        ++shotCount_;
        restAfterBurst(5, 14, -5.0f);
    }
}
