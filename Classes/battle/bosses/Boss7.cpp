/*
 * Sets up the stage 7 boss and supplies the shots it fires; the timing comes from BossPlane, which
 * gets kTraits through init. spinAngle_ carries the cross's direction from one volley to the next,
 * and endBurst draws a new one, so the cross resumes at a random angle after a burst. The burst
 * shots use fixed angles and leave it alone.
 */
#include "Classes/battle/bosses/Boss7.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet2.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    2,        0,               // sheet, kind
    15000.0f, 200.0f,          // hit points, score
    380.0f,   2.5f,            // entry: drop, seconds
    170.0f,   310.0f,          // turning points
    5.0f,     190.0f, 290.0f,  // cruise length, burst window
    3.0f,                      // burst length
    0.35f,    1.0f,            // volley interval, start
    0.3f,     -0.3f,           // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 0;
}  // namespace

Boss7* Boss7::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss7>(unused, start);
}

bool Boss7::init(int, engine::Vec2 start) {
    if (!initBoss(kTraits, start)) {
        return false;
    }
    spinAngle_ = static_cast<float>(randMod(360));
    return true;
}

void Boss7::fireVolley() {
    // Turns before firing: with the arms 90° apart, the cross lies on the same four lines again
    // after six volleys. From 40 it fires along 55, 235, 145 and 325.
    spinAngle_ += 15.0f;
    shoot<BossBulletet2>(kShots, 20, {0.0f, 0.0f}, spinAngle_, 3.0f);
    shoot<BossBulletet2>(kShots, 20, {0.0f, 0.0f}, spinAngle_ + 180.0f, 4.0f);
    shoot<BossBulletet2>(kShots, 21, {0.0f, 0.0f}, spinAngle_ + 90.0f, 4.0f);
    shoot<BossBulletet2>(kShots, 21, {0.0f, 0.0f}, spinAngle_ + 270.0f, 4.0f);
}

void Boss7::fireBurstShot() {
    if (burstUpTo(1.5f)) {
        for (const float x : {-70.0f, 70.0f}) {
            shoot<BossBulletet>(kShots, 21, {x, -30.0f}, -10.0f, 4.0f);
            shoot<BossBulletet>(kShots, 21, {x, -30.0f}, 10.0f, 4.0f);
        }
    } else if (burstFrom(2.0f)) {
        shoot<BossBulletet3>(kShots, 20, {0.0f, -90.0f}, -10.0f, 5.0f, 3);
        shoot<BossBulletet3>(kShots, 20, {0.0f, -90.0f}, 10.0f, 5.0f, 3);
    }
}

void Boss7::endBurst() {
    // Below zero to lengthen the wait: at an interval of 0.35 the next volley comes 0.65 s on.
    volleyTime_ = -0.3f;
    spinAngle_ = static_cast<float>(randMod(360));
    // Lingering and drifting shots by turns, all the way round.
    const float base = static_cast<float>(randMod(360));
    for (int i = 0; i < 36; ++i) {
        const float angle = base + static_cast<float>(i) * 10.0f;
        // With base 50, i = 0 drifts along 50 and i = 1 lingers along 60; 36 steps of 10° close
        // the circle.
        if (i % 2 == 1) {
            shoot<BossBulletet3>(kShots, 20, {0.0f, 0.0f}, angle, 6.0f, 4);
        } else {
            shoot<BossBulletet2>(kShots, 21, {0.0f, 0.0f}, angle, 4.0f);
        }
    }
}
