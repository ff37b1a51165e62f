#pragma once

#include "Classes/battle/bosses/BossPlane.h"

// Stage 2's boss: rings, every other one doubled on four lines and lingering, with a pair
// of shots that alternates between straight and spreading; a double stream while it stands.
class Boss2 : public BossPlane {
public:
    static Boss2* BossInit(int unused, engine::Vec2 start);
    using BossPlane::init;
    bool init(int unused, engine::Vec2 start);

protected:
    ~Boss2() override = default;
    void fireVolley() override;
    void fireBurstShot() override;

private:
    int pairStyle_ = 0;  // 0: straight pair, 1: spreading pair.
};
