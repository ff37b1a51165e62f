/*
 * Gives a boss its two attacks: one shot per cruise volley, stepping across three guns, and a
 * burst of spiral and twin shots that overlap between 2.0 and 3.4 seconds. initBoss gets the
 * timing from kTraits, while burstFire paces its shots with timers of its own.
 */
#include "Classes/battle/bosses/Boss1.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    0,       0,               // sheet, kind
    5000.0f, 100.0f,          // hit points, score
    375.0f,  2.7f,            // entry: drop, seconds
    143.0f,  337.0f,          // turning points
    4.0f,    200.0f, 280.0f,  // cruise length, burst window
    5.0f,                     // burst length
    0.5f,    0.0f,            // volley interval, start
    0.0f,    0.0f,            // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 0;
}  // namespace

Boss1* Boss1::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss1>(unused, start);
}

bool Boss1::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss1::fireVolley() {
    // Indexes 0, 1 and 2 give x offsets of -94, 0 and 94.
    shoot<BossBulletet>(kShots, 2, {static_cast<float>(sweepIndex_ - 1) * 94.0f, 0.0f}, 0.0f, 6.0f);
    // Left, centre, right, centre, left, ...
    if (sweepDown_) {
        if (--sweepIndex_ <= 0) {
            sweepIndex_ = 0;
            sweepDown_ = false;
        }
    } else if (++sweepIndex_ > 1) {
        sweepIndex_ = 2;
        sweepDown_ = true;
    }
}

void Boss1::burstFire(float dt) {
    spiralTime_ += dt;
    if (burstUpTo(3.4f) && lapse(spiralTime_, 0.075f)) {
        // The fifteenth shot is 350 degrees on from the first, 10 short of it, so successive turns
        // do not coincide.
        spinAngle_ += 25.0f;
        shoot<BossBulletet3>(kShots, 0, {0.0f, 0.0f}, spinAngle_, 6.0f, 1);
    }
    if (burstFrom(2.0f)) {
        twinTime_ += dt;
        if (lapse(twinTime_, 0.2f)) {
            shoot<BossBulletet>(kShots, 1, {-95.0f, -80.0f}, -30.0f, 5.0f);
            shoot<BossBulletet>(kShots, 1, {95.0f, -80.0f}, 30.0f, 5.0f);
        }
    }
}

void Boss1::endBurst() {
    spinAngle_ = 0.0f;
    // The timer runs on after the spiral stops at 3.4 seconds; left uncleared, that surplus would
    // carry into the next burst.
    spiralTime_ = 0.0f;
}
