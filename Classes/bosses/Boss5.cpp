#include "Classes/bosses/Boss5.h"

#include "Classes/bosses/BossBulletet.h"
#include "Classes/bosses/BossBulletet3.h"

namespace {
// Sheet, kind, hit points, score, entry drop and time, turning points, cruise length, burst
// window, burst length, volley interval and start, burst shot interval and start.
const BossTraits kTraits{1, 1, 11000.0f, 200.0f, 360.0f, 2.5f, 150.0f, 330.0f, 5.0f, 180.0f, 300.0f, 3.0f, 1.25f, 1.0f, 0.2f, 0.0f};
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
