#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 6's boss: bursting rings that drift on slowly and, from the third, runs of paired
// shots; crossing lingering shots, then aimed ones while it stands, and a ring as it moves off.
class Boss6 : public BossPlane {
public:
    static Boss6* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss6() override = default;
    void fireVolley() override;
    void cruiseFire(float dt) override;
    void fireBurstShot() override;
    void endBurst() override;
};
