#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 11's boss: crossing shots from its flanks, then fans of nine; lingering rings from
// its nose, then from both flanks while it stands.
class Boss11 : public BossPlane {
public:
    static Boss11* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss11() override = default;
    void fireVolley() override;
    void fireBurstShot() override;
    void endBurst() override;
};
