#include "Classes/battle/bosses/Boss3.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    0,        2,               // sheet, kind
    10000.0f, 200.0f,          // hit points, score
    360.0f,   3.0f,            // entry: drop, seconds
    150.0f,   330.0f,          // turning points
    5.0f,     180.0f, 300.0f,  // cruise length, burst window
    4.0f,                      // burst length
    1.0f,     0.5f,            // volley interval, start
    0.2f,     0.0f,            // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 2;
}  // namespace

Boss3* Boss3::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss3>(unused, start);
}

bool Boss3::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss3::fireVolley() {
    for (const engine::Vec2 gun : {engine::Vec2(-90.0f, -84.0f), engine::Vec2(88.0f, -84.0f)}) {
        shoot<BossBulletet>(kShots, 0, gun, 20.0f, 5.0f);
        shoot<BossBulletet>(kShots, 0, gun, -20.0f, 5.0f);
    }
    // A column on the third volley, then on every fifth.
    if (++volleyCount_ > 2) {
        column(kShots, 2, positionX(), {800.0f, 900.0f, 1000.0f}, 6.0f);
        volleyCount_ = -2;
    }
}

void Boss3::burstFire(float dt) {
    BossPlane::burstFire(dt);
    if (burstFrom(1.3f) && burstFlag_) {
        const float x = positionX();
        column(kShots, 2, x - 170.0f, {800.0f, 900.0f, 1000.0f}, 6.0f);
        column(kShots, 2, x + 170.0f, {800.0f, 900.0f, 1000.0f}, 6.0f);
        column(kShots, 2, x, {1200.0f, 1300.0f, 1400.0f}, 6.0f);
        burstFlag_ = false;
    }
}

void Boss3::fireBurstShot() {
    if (burstUpTo(1.6f)) {
        spinAngle_ -= 10.0f;
        shoot<BossBulletet3>(kShots, 1, {-40.0f, -90.0f}, spinAngle_, 6.0f, 3);
        shoot<BossBulletet3>(kShots, 1, {40.0f, -90.0f}, -spinAngle_, 6.0f, 3);
    }
}

void Boss3::endBurst() {
    spinAngle_ = 0.0f;
    column(kShots, 2, positionX(), {800.0f, 900.0f, 1000.0f}, 6.0f);
}
