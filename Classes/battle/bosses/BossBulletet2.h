#pragma once

#include "Classes/battle/bosses/BossBulletet.h"

// A boss's shot that bursts out at its firing speed and after 0.2 s drifts on at 1.5 along the
// same line (`delaySteps` is not used).
class BossBulletet2 : public BossBulletet {
public:
    static BossBulletet2* BBulletetInit(int sheet, int kind, engine::Vec2 position, float angle,
                                        int delaySteps, float speed);
    using BossBulletet::init;
    bool init(int sheet, int kind, engine::Vec2 position, float angle, int delaySteps, float speed);

protected:
    ~BossBulletet2() override = default;
};
