#pragma once

#include "Classes/battle/bosses/BossBulletet.h"

// A boss's shot that flies at its firing speed for `delaySteps` × 0.2 s and then creeps on at
// speed 1 along the same line: it leaves a lingering trail of fire.
class BossBulletet3 : public BossBulletet {
public:
    static BossBulletet3* BBulletetInit(int sheet, int kind, engine::Vec2 position, float angle,
                                        int delaySteps, float speed);
    using BossBulletet::init;
    bool init(int sheet, int kind, engine::Vec2 position, float angle, int delaySteps, float speed);

protected:
    ~BossBulletet3() override = default;
};
