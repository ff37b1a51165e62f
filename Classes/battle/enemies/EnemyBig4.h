#pragma once

#include "Classes/battle/enemies/BigEnemy.h"
#include "engine/base/Geometry.h"

// Cross and rings together on two clocks: the cross of EnemyBig1 turning 8 degrees a step,
// and the rings of EnemyBig2 starting unturned, for 15 s.
class EnemyBig4 : public BigEnemy {
public:
    using BigEnemy::init;
    // The first argument is not used.
    static EnemyBig4* EnemyBigInit(int unused, int tier, engine::Vec2 start);
    bool init(int unused, int tier, engine::Vec2 start);

    [[nodiscard]] float ringTime() const { return ringTime_; }

protected:
    ~EnemyBig4() override = default;
    void fire(float dt) override;

private:
    float ringTime_ = 0.0f;
};
