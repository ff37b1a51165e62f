#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 5's boss: slow lingering rings broken at random by a fast one; crossing shots, then
// aimed ones while it stands, and a fast ring as it moves off.
class Boss5 : public BossPlane {
public:
    static Boss5* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss5() override = default;
    void fireVolley() override;
    void fireBurstShot() override;
    void endBurst() override;
};
