#include "Classes/battle/bosses/Boss6.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet2.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    1,        2,               // sheet, kind
    14000.0f, 200.0f,          // hit points, score
    360.0f,   2.5f,            // entry: drop, seconds
    150.0f,   330.0f,          // turning points
    5.0f,     180.0f, 300.0f,  // cruise length, burst window
    3.0f,                      // burst length
    1.25f,    1.0f,            // volley interval, start
    0.2f,     0.0f,            // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 2;
}  // namespace

Boss6* Boss6::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss6>(unused, start);
}

bool Boss6::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss6::fireVolley() {
    ++volleyCount_;
    ring<BossBulletet2>(kShots, 12, {0.0f, 0.0f}, 12, 0.0f, 30.0f, 7.0f);
}

void Boss6::cruiseFire(float dt) {
    BossPlane::cruiseFire(dt);
    // From the third ring, five pairs 0.2 s apart; then the count starts again.
    if (volleyCount_ > 2) {
        burstShotTime_ += dt;
        if (lapse(burstShotTime_, 0.2f)) {
            shoot<BossBulletet>(kShots, 10, {-80.0f, -20.0f}, 0.0f, 5.0f);
            shoot<BossBulletet>(kShots, 10, {80.0f, -20.0f}, 0.0f, 5.0f);
            if (++volleyCount_ > 7) {
                volleyCount_ = 0;
            }
        }
    }
}

void Boss6::fireBurstShot() {
    if (burstUpTo(1.5f)) {
        shoot<BossBulletet3>(kShots, 11, {-50.0f, -50.0f}, -30.0f, 6.0f, 4);
        shoot<BossBulletet3>(kShots, 11, {50.0f, -50.0f}, 30.0f, 6.0f, 4);
    } else if (burstFrom(1.7f)) {
        shoot<BossBulletet>(kShots, 10, {0.0f, -70.0f}, aimAngle(), 5.0f);
    }
}

void Boss6::endBurst() {
    volleyTime_ = 0.0f;
    ring<BossBulletet>(kShots, 11, {0.0f, 0.0f}, 18, 0.0f, 20.0f, 6.0f);
}
