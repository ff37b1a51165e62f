#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 1's boss: a sweep of single shots from three guns while it cruises; a spiral
// and then twin shots crossing beneath it while it stands.
class Boss1 : public BossPlane {
public:
    static Boss1* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss1() override = default;
    void fireVolley() override;
    void burstFire(float dt) override;
    void endBurst() override;

private:
    int sweepIndex_ = 0;  // The gun of the next cruise shot: 0 left, 1 centre, 2 right.
    bool sweepDown_ = false;
    float spiralTime_ = 0.0f;
    float twinTime_ = 0.0f;
};
