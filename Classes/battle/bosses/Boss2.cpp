#include "Classes/battle/bosses/Boss2.h"

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
const BossTraits kTraits{
    0,       1,               // sheet, kind
    7000.0f, 150.0f,          // hit points, score
    400.0f,  3.0f,            // entry: drop, seconds
    120.0f,  360.0f,          // turning points
    4.0f,    180.0f, 300.0f,  // cruise length, burst window
    3.0f,                     // burst length
    0.8f,    0.0f,            // volley interval, start
    0.2f,    0.0f,            // burst shot interval, start
};
// Its bullets' sheet.
constexpr int kShots = 1;
}  // namespace

Boss2* Boss2::BossInit(int unused, engine::Vec2 start) {
    return engine::createAutoreleased<Boss2>(unused, start);
}

bool Boss2::init(int, engine::Vec2 start) {
    return initBoss(kTraits, start);
}

void Boss2::fireVolley() {
    ++volleyCount_;
    if (volleyCount_ % 2 == 0) {
        ring<BossBulletet>(kShots, 0, {0.0f, 0.0f}, 12, 0.0f, 30.0f, 6.0f);
    } else {
        // Twelve at 45° apart go round one and a half times: four lines carry two each.
        ring<BossBulletet3>(kShots, 1, {0.0f, 0.0f}, 12, 0.0f, 45.0f, 6.0f, 3);
    }
    if (volleyCount_ > 2) {
        if (pairStyle_ == 0) {
            shoot<BossBulletet>(kShots, 0, {-25.0f, -120.0f}, 0.0f, 5.0f);
            shoot<BossBulletet>(kShots, 0, {25.0f, -120.0f}, 0.0f, 5.0f);
        } else {
            shoot<BossBulletet>(kShots, 0, {-35.0f, -120.0f}, 20.0f, 5.0f);
            shoot<BossBulletet>(kShots, 0, {35.0f, -120.0f}, -20.0f, 5.0f);
        }
    }
    if (volleyCount_ > 6) {
        volleyCount_ = 0;
        pairStyle_ = 1 - pairStyle_;
    }
}

void Boss2::fireBurstShot() {
    if (burstUpTo(1.4f)) {
        shoot<BossBulletet>(kShots, 1, {-25.0f, -120.0f}, 0.0f, 5.0f);
        shoot<BossBulletet>(kShots, 1, {25.0f, -120.0f}, 0.0f, 5.0f);
    } else if (burstFrom(1.7f)) {
        shoot<BossBulletet>(kShots, 0, {-35.0f, -120.0f}, 25.0f, 5.0f);
        shoot<BossBulletet>(kShots, 0, {35.0f, -120.0f}, -25.0f, 5.0f);
    }
}
