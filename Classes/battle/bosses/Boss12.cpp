/*
 * Arms a boss with a turning cross of four shots, joined on some volleys by a ring or a column,
 * and with a burst that passes from flank rings to a spiral at 1.25 seconds. spinAngle_ belongs to
 * the cross and spiralAngle_ to the spiral, so neither pattern disturbs the other; endBurst resets
 * both.
 */
#include "Classes/battle/bosses/Boss12.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet2.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    3,        2,               // sheet, kind
    30000.0f, 500.0f,          // hit points, score
    380.0f,   2.5f,            // entry: drop, seconds
    200.0f,   280.0f,          // turning points
    5.0f,     190.0f, 290.0f,  // cruise length, burst window
    4.5f,                      // burst length
    0.4f,     1.0f,            // volley interval, start
    0.3f,     -0.3f,           // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 2;
}  // namespace

Boss12* Boss12::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss12>(unused, start);
}

bool Boss12::init(int, engine::Vec2 start) {
    if (!initBoss(kTraits, start)) {
        return false;
    }
    spinAngle_ = static_cast<float>(randMod(360));
    return true;
}

void Boss12::fireVolley() {
    // Six volleys turn the cross by 90 degrees, onto the same four directions but with kinds 30
    // and 31 exchanged.
    spinAngle_ += 15.0f;
    shoot<BossBulletet>(kShots, 30, {0.0f, 0.0f}, spinAngle_, 3.0f);
    shoot<BossBulletet>(kShots, 30, {0.0f, 0.0f}, spinAngle_ + 180.0f, 3.0f);
    shoot<BossBulletet>(kShots, 31, {0.0f, 0.0f}, spinAngle_ + 90.0f, 3.0f);
    shoot<BossBulletet>(kShots, 31, {0.0f, 0.0f}, spinAngle_ + 270.0f, 3.0f);
    // Only the end of a burst resets the count: rings on volleys 5 to 8, columns on every sixth.
    ++volleyCount_;
    if (volleyCount_ % 6 == 0) {
        column(kShots, 33, heroX(), {800.0f, 900.0f, 1000.0f}, 5.0f);
    }
    // Volley 6 meets this test and the one above, so it fires cross, column and ring together.
    if (volleyCount_ >= 5 && volleyCount_ <= 8) {
        const float base = static_cast<float>(randMod(15) - 30);
        ring<BossBulletet3>(kShots, 32, {0.0f, 115.0f}, 12, base, 30.0f, 6.0f, 5);
    }
}

void Boss12::burstFire(float dt) {
    // The base step has to stay: the spiral is added to it, where Boss1 replaces it.
    BossPlane::burstFire(dt);
    if (burstFrom(1.25f)) {
        spiralTime_ += dt;
        if (lapse(spiralTime_, 0.075f)) {
            spiralAngle_ += 25.0f;
            shoot<BossBulletet3>(kShots, 32, {0.0f, 0.0f}, spiralAngle_, 6.0f, 2);
        }
    }
}

void Boss12::fireBurstShot() {
    // The same 1.25 as in burstFire; change both together, or rings and spiral will overlap or
    // leave a gap.
    if (burstUpTo(1.25f)) {
        const float base = static_cast<float>(randMod(15) - 30);
        ring<BossBulletet2>(kShots, 30, {-115.0f, 0.0f}, 9, base, 40.0f, 6.0f);
        ring<BossBulletet2>(kShots, 31, {115.0f, 0.0f}, 9, base, 40.0f, 6.0f);
    }
}

void Boss12::endBurst() {
    volleyTime_ = 0.0f;
    volleyCount_ = 0;
    spiralAngle_ = 0.0f;
    // A fresh draw, as in init, so the next cross does not simply resume where the last one
    // stopped.
    spinAngle_ = static_cast<float>(randMod(360));
}
