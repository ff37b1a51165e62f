#include "Classes/battle/bosses/Boss8.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet2.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    2,        1,               // sheet, kind
    17000.0f, 300.0f,          // hit points, score
    380.0f,   2.5f,            // entry: drop, seconds
    140.0f,   340.0f,          // turning points
    5.0f,     150.0f, 330.0f,  // cruise length, burst window
    3.0f,                      // burst length
    0.35f,    1.0f,            // volley interval, start
    0.3f,     -0.3f,           // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 1;
}  // namespace

Boss8* Boss8::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss8>(unused, start);
}

bool Boss8::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss8::fireVolley() {
    ++volleyCount_;
    if (volleyCount_ % 5 != 0) {
        shoot<BossBulletet>(kShots, 20, {0.0f, 0.0f}, aimAngle(), 5.0f);
    }
    // Only the end of a burst resets the count: from the eighth volley on, every volley.
    if (volleyCount_ > 7) {
        shoot<BossBulletet>(kShots, 22, {-92.0f, -30.0f}, -30.0f, 5.0f);
        shoot<BossBulletet>(kShots, 22, {92.0f, -30.0f}, 30.0f, 5.0f);
    }
}

void Boss8::fireBurstShot() {
    if (burstUpTo(1.5f)) {
        shoot<BossBulletet3>(kShots, 21, {-70.0f, -70.0f}, 20.0f, 5.0f, 3);
        shoot<BossBulletet3>(kShots, 21, {70.0f, -70.0f}, -20.0f, 5.0f, 3);
        shoot<BossBulletet3>(kShots, 21, {0.0f, -70.0f}, 0.0f, 5.0f, 3);
    } else if (burstFrom(2.0f)) {
        shoot<BossBulletet>(kShots, 22, {-92.0f, -30.0f}, -30.0f, 5.0f);
        shoot<BossBulletet>(kShots, 22, {92.0f, -30.0f}, 30.0f, 5.0f);
    }
}

void Boss8::endBurst() {
    volleyTime_ = -0.5f;
    volleyCount_ = 0;
    const float base = static_cast<float>(randMod(360));
    for (int i = 0; i < 32; ++i) {
        const float angle = base + static_cast<float>(i) * 11.25f;
        if (i % 2 == 1) {
            shoot<BossBulletet3>(kShots, 20, {0.0f, 0.0f}, angle, 3.0f, 3);
        } else {
            shoot<BossBulletet2>(kShots, 21, {0.0f, 0.0f}, angle, 7.0f);
        }
    }
}
