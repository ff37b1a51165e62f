/*
 * Arms a boss with flank pairs and then rings of nine while it cruises, and with rings in two
 * separate windows of its burst. The count in fireVolley and the time into the burst choose
 * between them, and endBurst restarts the count.
 */
#include "Classes/battle/bosses/Boss11.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet2.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    3,        1,               // sheet, kind
    25000.0f, 300.0f,          // hit points, score
    380.0f,   2.5f,            // entry: drop, seconds
    170.0f,   310.0f,          // turning points
    5.0f,     190.0f, 290.0f,  // cruise length, burst window
    3.0f,                      // burst length
    0.45f,    1.0f,            // volley interval, start
    0.3f,     -0.3f,           // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 1;
}  // namespace

Boss11* Boss11::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss11>(unused, start);
}

bool Boss11::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss11::fireVolley() {
    if (++volleyCount_ <= 7) {
        shoot<BossBulletet>(kShots, 31, {-115.0f, -20.0f}, -30.0f, 5.0f);
        shoot<BossBulletet>(kShots, 31, {115.0f, -20.0f}, 30.0f, 5.0f);
        return;
    }
    // Nine steps of 40 degrees make a full circle, which the base turns as a whole; a draw of 10
    // gives -20.
    const float base = static_cast<float>(randMod(15) - 30);
    ring<BossBulletet2>(kShots, 32, {0.0f, -115.0f}, 9, base, 40.0f, 5.0f);
}

void Boss11::fireBurstShot() {
    // burstUpTo(1.5f) also holds at the start of the burst, so the negated test is what delays the
    // first rings to 0.9 seconds. Nothing is fired between 1.5 and 2.45.
    if (!burstUpTo(0.9f) && burstUpTo(1.5f)) {
        const float base = static_cast<float>(randMod(15) - 30);
        ring<BossBulletet3>(kShots, 30, {0.0f, -115.0f}, 12, base, 30.0f, 5.0f, 2);
    } else if (burstFrom(2.45f)) {
        // One draw serves both flanks, so the two rings point the same way.
        const float base = static_cast<float>(randMod(15) - 30);
        ring<BossBulletet3>(kShots, 30, {-115.0f, -20.0f}, 12, base, 30.0f, 5.0f, 3);
        ring<BossBulletet3>(kShots, 30, {115.0f, -20.0f}, 12, base, 30.0f, 5.0f, 3);
    }
}

void Boss11::endBurst() {
    volleyTime_ = 0.0f;
    volleyCount_ = 0;
}
