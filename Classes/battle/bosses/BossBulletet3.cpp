/*
 * Creates the shot and turns its delay steps into a slowdown time, leaving the flight itself to
 * initSlowing.
 */
#include "Classes/battle/bosses/BossBulletet3.h"

namespace {
constexpr float kSecondsPerDelayStep = 0.2f;
constexpr float kCreepSpeed = 1.0f;
}  // namespace

BossBulletet3* BossBulletet3::BBulletetInit(int sheet, int kind, engine::Vec2 position, float angle,
                                            int delaySteps, float speed) {
    return engine::createAutoreleased<BossBulletet3>(sheet, kind, position, angle, delaySteps,
                                                     speed);
}

bool BossBulletet3::init(int sheet, int kind, engine::Vec2 position, float angle, int delaySteps,
                         float speed) {
    // The step count goes in twice, once as it is and once as seconds: 3 steps make 0.6 s.
    return initSlowing(sheet, kind, position, angle, delaySteps, speed,
                       static_cast<float>(delaySteps) * kSecondsPerDelayStep, kCreepSpeed);
}
