#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 9's boss: aimed shots from its head with runs of crossing pairs; opening lingering
// fans, then crossing shots over a fan of nine while it stands.
class Boss9 : public BossPlane {
public:
    static Boss9* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss9() override = default;
    void fireVolley() override;
    void fireBurstShot() override;
    void endBurst() override;
};
