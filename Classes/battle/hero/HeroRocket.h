#pragma once

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// One of the lightning skill's ten pods: rises from below the screen, fires a rocket every
// 1/3 s for 5.5 s, then leaves upwards. Never used up: it deals its attack to whatever enemy
// it overlaps, every frame.
class HeroRocket : public EnemySpriteModel {
public:
    using EnemySpriteModel::init;
    static constexpr int kPods = 10;

    static HeroRocket* HRocketInit(int index);
    bool init(int index);

    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    void setReomve(bool consumed, float damage) override;
    // The fire timer.
    void attakc(float dt);

    // Where pod `index` (0..9) starts, below the screen.
    [[nodiscard]] static engine::Vec2 startPosition(int index);
    [[nodiscard]] bool isRising() const { return rising_; }
    [[nodiscard]] bool isFiring() const { return firing_; }
    [[nodiscard]] bool isLeaving() const { return leaving_; }

protected:
    ~HeroRocket() override = default;

private:
    engine::Size box_;
    float riseProgress_ = 0.0f;
    float fireTime_ = 0.0f;
    bool rising_ = false;
    bool firing_ = false;
    bool leaving_ = false;
};
