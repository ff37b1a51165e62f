#include "Classes/battle/bosses/Boss9.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet2.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    2,        2,               // sheet, kind
    19000.0f, 400.0f,          // hit points, score
    380.0f,   2.5f,            // entry: drop, seconds
    170.0f,   310.0f,          // turning points
    5.0f,     190.0f, 290.0f,  // cruise length, burst window
    3.0f,                      // burst length
    0.35f,    1.0f,            // volley interval, start
    0.3f,     -0.3f,           // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 2;
}  // namespace

Boss9* Boss9::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss9>(unused, start);
}

bool Boss9::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss9::fireVolley() {
    // From its head, aimed from its centre.
    shoot<BossBulletet>(kShots, 21, {0.0f, 100.0f}, aimAngle(), 6.0f);
    // Five crossing pairs in every thirteen volleys.
    if (++volleyCount_ > 8) {
        shoot<BossBulletet3>(kShots, 20, {-125.0f, -50.0f}, -30.0f, 6.0f, 3);
        shoot<BossBulletet3>(kShots, 20, {125.0f, -50.0f}, 30.0f, 6.0f, 3);
        if (volleyCount_ > 12) {
            volleyCount_ = 0;
        }
    }
}

void Boss9::fireBurstShot() {
    if (burstUpTo(1.7f)) {
        spinAngle_ -= 10.0f;
        shoot<BossBulletet3>(kShots, 22, {-70.0f, -110.0f}, spinAngle_, 6.0f, 2);
        shoot<BossBulletet3>(kShots, 22, {70.0f, -100.0f}, -spinAngle_, 6.0f, 2);
    } else if (burstFrom(2.0f)) {
        shoot<BossBulletet>(kShots, 20, {-70.0f, -110.0f}, -30.0f, 6.0f);
        shoot<BossBulletet>(kShots, 20, {70.0f, -110.0f}, 30.0f, 6.0f);
        const float base = static_cast<float>(randMod(15) - 30);
        ring<BossBulletet2>(kShots, 21, {0.0f, -110.0f}, 9, base, 40.0f, 5.0f);
    }
}

void Boss9::endBurst() {
    spinAngle_ = 0.0f;
    volleyTime_ = -1.5f;
}
