#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 10's boss: crossing shots from its wing tips, then four from its belly; two kinds of
// lingering ring while it stands.
class Boss10 : public BossPlane {
public:
    static Boss10* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss10() override = default;
    void fireVolley() override;
    void fireBurstShot() override;
    void endBurst() override;
};
