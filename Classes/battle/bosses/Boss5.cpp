#include "Classes/battle/bosses/Boss5.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    1,        1,               // sheet, kind
    11000.0f, 200.0f,          // hit points, score
    360.0f,   2.5f,            // entry: drop, seconds
    150.0f,   330.0f,          // turning points
    5.0f,     180.0f, 300.0f,  // cruise length, burst window
    3.0f,                      // burst length
    1.25f,    1.0f,            // volley interval, start
    0.2f,     0.0f,            // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 1;
}  // namespace

Boss5* Boss5::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss5>(unused, start);
}

bool Boss5::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss5::fireVolley() {
    if (++volleyCount_ <= 2) {
        ring<BossBulletet3>(kShots, 10, {0.0f, 0.0f}, 18, 0.0f, 20.0f, 6.0f, 4);
        return;
    }
    ring<BossBulletet>(kShots, 10, {0.0f, 0.0f}, 18, 0.0f, 20.0f, 6.0f);
    // Two, one or no slow rings before the next fast one, which follows in 0.75 s.
    volleyCount_ = randMod(3);
    volleyTime_ = 0.5f;
}

void Boss5::fireBurstShot() {
    if (burstUpTo(1.5f)) {
        shoot<BossBulletet>(kShots, 10, {-60.0f, -114.0f}, -30.0f, 5.0f);
        shoot<BossBulletet>(kShots, 10, {60.0f, -114.0f}, 30.0f, 5.0f);
    } else if (burstFrom(1.7f)) {
        shoot<BossBulletet>(kShots, 10, {0.0f, -115.0f}, aimAngle(), 6.0f);
    }
}

void Boss5::endBurst() {
    volleyTime_ = 0.0f;
    ring<BossBulletet>(kShots, 10, {0.0f, 0.0f}, 18, 0.0f, 20.0f, 6.0f);
}
