#pragma once

#include <string>

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// What every shot of the hero's side shares: a fixed step per frame, a box centred on the shot,
// gone through the top edge (or the bottom, as any entity), and a spark where it strikes.
class HeroShot : public EnemySpriteModel {
public:
    using EnemySpriteModel::init;
    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    // A spark just above the shot (z 3 in its parent), then dead.
    void setReomve(bool consumed, float damage) override;
    void attakcEnd() {}

    [[nodiscard]] int kind() const { return kind_; }

protected:
    ~HeroShot() override = default;
    // Image, place, attack and a step of `speed` along `angle` (degrees, 0 up, positive right).
    // The box is the image's size with its width times `widthFactor`.
    void setUp(int kind, const std::string& frame, engine::Vec2 position, float angle, float speed,
               float attack, float widthFactor);

private:
    int kind_ = 0;
    engine::Size box_;
};
