#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 8's boss: aimed shots, joined by a crossing pair once it has fired seven; a
// spreading lingering fan, then the crossing pair while it stands, and a ring of 32 as it moves
// off.
class Boss8 : public BossPlane {
public:
    static Boss8* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss8() override = default;
    void fireVolley() override;
    void fireBurstShot() override;
    void endBurst() override;
};
