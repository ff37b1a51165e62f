#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 4's boss: lingering rings with three columns from above on every fourth; a double
// stream, then crossing shots and a column while it stands.
class Boss4 : public BossPlane {
public:
    static Boss4* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss4() override = default;
    void fireVolley() override;
    void burstFire(float dt) override;
    void fireBurstShot() override;
};
