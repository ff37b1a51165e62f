/*
 * Arms a boss with two cruise patterns and two ring patterns. volleyCount_ picks the cruise
 * pattern and the time into the burst picks the ring; endBurst puts the count back so that the
 * next cruise opens with the wing pairs again.
 */
#include "Classes/battle/bosses/Boss10.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    3,        0,               // sheet, kind
    20000.0f, 200.0f,          // hit points, score
    380.0f,   2.5f,            // entry: drop, seconds
    170.0f,   310.0f,          // turning points
    5.0f,     190.0f, 290.0f,  // cruise length, burst window
    4.0f,                      // burst length
    0.45f,    1.0f,            // volley interval, start
    0.3f,     -0.3f,           // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 0;
}  // namespace

Boss10* Boss10::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss10>(unused, start);
}

bool Boss10::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss10::fireVolley() {
    // Counted before the test, so volleys 1 to 8 are pairs; at 0.45 seconds apart they take about
    // 3.6 of a cruise's 5 seconds.
    if (++volleyCount_ <= 8) {
        shoot<BossBulletet>(kShots, 30, {-143.0f, 103.0f}, -25.0f, 5.0f);
        shoot<BossBulletet>(kShots, 30, {143.0f, 103.0f}, 25.0f, 5.0f);
        return;
    }
    shoot<BossBulletet>(kShots, 30, {-72.0f, -103.0f}, -20.0f, 5.0f);
    shoot<BossBulletet>(kShots, 30, {-72.0f, -103.0f}, 20.0f, 5.0f);
    shoot<BossBulletet>(kShots, 30, {72.0f, -103.0f}, -25.0f, 5.0f);
    shoot<BossBulletet>(kShots, 30, {72.0f, -103.0f}, 15.0f, 5.0f);
}

void Boss10::fireBurstShot() {
    if (burstUpTo(2.5f)) {
        // Twelve shots 30 degrees apart close the circle, so the base only shifts where the gaps
        // fall: a draw of 10 gives -30, the same directions as 0.
        const float base = static_cast<float>(randMod(20) - 40);
        ring<BossBulletet3>(kShots, 32, {0.0f, 0.0f}, 12, base, 30.0f, 7.0f, 4);
    } else if (burstFrom(2.8f)) {
        const float base = static_cast<float>(randMod(15) - 30 + 15);
        ring<BossBulletet3>(kShots, 31, {0.0f, 0.0f}, 12, base, 30.0f, 7.0f, 3);
    }
}

void Boss10::endBurst() {
    volleyTime_ = -0.5f;
    volleyCount_ = 0;
}
