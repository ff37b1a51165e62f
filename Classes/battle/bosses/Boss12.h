#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 12's boss: a turning cross, lingering rings from its crown and columns dropped on the
// hero; two fans of nine, then a dense spiral while it stands.
class Boss12 : public BossPlane {
public:
    static Boss12* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss12() override = default;
    void fireVolley() override;
    void burstFire(float dt) override;
    void fireBurstShot() override;
    void endBurst() override;

private:
    float spiralTime_ = 0.0f;
    float spiralAngle_ = 0.0f;
};
