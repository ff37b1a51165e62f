#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 3's boss: four crossing shots and, now and then, a column falling from above the
// screen; an opening pair of lingering fans and three columns while it stands.
class Boss3 : public BossPlane {
public:
    static Boss3* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss3() override = default;
    void fireVolley() override;
    void burstFire(float dt) override;
    void fireBurstShot() override;
    void endBurst() override;
};
