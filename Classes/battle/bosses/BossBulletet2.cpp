/*
 * Hands init on to initSlowing with two fixed values, so the flight and the change of speed both
 * run in BossBulletet.
 */
#include "Classes/battle/bosses/BossBulletet2.h"

namespace {
constexpr float kBurstSeconds = 0.2f;
constexpr float kDriftSpeed = 1.5f;
}  // namespace

BossBulletet2* BossBulletet2::BBulletetInit(int sheet, int kind, engine::Vec2 position, float angle,
                                            int delaySteps, float speed) {
    return engine::createAutoreleased<BossBulletet2>(sheet, kind, position, angle, delaySteps,
                                                     speed);
}

bool BossBulletet2::init(int sheet, int kind, engine::Vec2 position, float angle, int delaySteps,
                         float speed) {
    // Fired at 7 or at 3, it ends at 1.5 a tick.
    return initSlowing(sheet, kind, position, angle, delaySteps, speed, kBurstSeconds, kDriftSpeed);
}
