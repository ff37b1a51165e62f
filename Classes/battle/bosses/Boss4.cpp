#include "Classes/battle/bosses/Boss4.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    1,       0,               // sheet, kind
    8000.0f, 100.0f,          // hit points, score
    400.0f,  2.5f,            // entry: drop, seconds
    150.0f,  330.0f,          // turning points
    5.0f,    180.0f, 300.0f,  // cruise length, burst window
    4.0f,                     // burst length
    0.8f,    0.5f,            // volley interval, start
    0.2f,    0.0f,            // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 0;
}  // namespace

Boss4* Boss4::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss4>(unused, start);
}

bool Boss4::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss4::fireVolley() {
    ++volleyCount_;
    ring<BossBulletet3>(kShots, 10, {0.0f, 0.0f}, 12, 0.0f, 30.0f, 5.0f, 4);
    // The count moves by two a volley: columns on the second volley, then on every fourth.
    if (++volleyCount_ > 3) {
        const float x = positionX();
        column(kShots, 11, x - 170.0f, {800.0f, 900.0f, 1000.0f}, 6.0f);
        column(kShots, 11, x + 170.0f, {800.0f, 900.0f, 1000.0f}, 6.0f);
        column(kShots, 11, x, {1200.0f, 1300.0f, 1400.0f}, 6.0f);
        volleyCount_ = -3;
    }
}

void Boss4::burstFire(float dt) {
    BossPlane::burstFire(dt);
    if (burstFrom(1.9f) && burstFlag_) {
        column(kShots, 11, positionX(), {800.0f, 900.0f, 1000.0f}, 6.0f);
        burstFlag_ = false;
    }
}

void Boss4::fireBurstShot() {
    if (burstUpTo(1.5f)) {
        shoot<BossBulletet>(kShots, 10, {-25.0f, -90.0f}, 0.0f, 5.0f);
        shoot<BossBulletet>(kShots, 10, {25.0f, -90.0f}, 0.0f, 5.0f);
    } else if (burstFrom(1.7f)) {
        shoot<BossBulletet>(kShots, 10, {-60.0f, -114.0f}, -45.0f, 5.0f);
        shoot<BossBulletet>(kShots, 10, {60.0f, -114.0f}, 45.0f, 5.0f);
    }
}
