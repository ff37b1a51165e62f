#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 7's boss: a turning cross of four drifting arms; fans from its wing guns, then its
// nose while it stands, and a ring of 36 as it moves off.
class Boss7 : public BossPlane {
public:
    static Boss7* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss7() override = default;
    void fireVolley() override;
    void fireBurstShot() override;
    void endBurst() override;
};
