/*
 * Fires volleys counted by shotCount_: fire waits for its clock, sends one volley through
 * fireLines and stretches the wait after the third. Mediator supplies the target and takes the
 * shots.
 */
#include "Classes/battle/enemies/EnemyBig3.h"

#include <optional>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/enemies/EnemyBullet.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/Singleton.h"

EnemyBig3* EnemyBig3::EnemyBigInit(int unused, int tier, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyBig3>(unused, tier, start);
}

bool EnemyBig3::init(int, int tier, engine::Vec2 start) {
    setUp(tier, start, {1, 1200.0f, 380.0f, 1.5f, 15.0f});
    return true;
}

void EnemyBig3::fire(float dt) {
    if (!clockRings(fireTime_, dt, 0.35f)) {
        return;
    }
    ++shotCount_;
    fireLines();
    if (shotCount_ >= 3) {
        // The clock has to climb from -1.15 to 0.35, which makes the 1.5 s rest.
        fireTime_ = -1.15f;
        shotCount_ = 0;
    }
}

void EnemyBig3::fireLines() {
    Mediator* mediator = Singleton<Mediator>::getInstance();
    // Looked up for every volley: the hero may be gone. Straight down without one.
    const std::optional<engine::Vec2> hero = mediator->heroPosition();
    const float angle = hero ? Common::getAngle(*hero, position()) : 0.0f;
    const engine::Vec2 centre = position();
    for (const engine::Vec2 offset :
         {engine::Vec2(0.0f, 0.0f), engine::Vec2(-50.0f, 10.0f), engine::Vec2(50.0f, 10.0f)}) {
        // One angle, taken from the centre, serves all three, so the lines never converge. Two
        // delay steps slow the shots after 0.4 s.
        mediator->addEnemyBullet(
            EnemyBulletet2::eBulletetInit(3, 0, centre + offset, angle, 2, 6.0f));
    }
}
