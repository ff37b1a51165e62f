#pragma once

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// A pick-up: a gem or a power-up that drifts down (or is pulled to the hero by the magnet) on
// the enemy-fire list. Touching the hero collects it: score, and for kinds 3-11 a change to
// the hero's fire, shield, magnet or wings. Lost once it has sunk through the bottom edge.
//
// Kinds: 0 star, 1 blue and 2 red gem (score only), 3 and 4 a 5 s boost of one or two steps,
// 5-8 shot types 1, 2, 3 and 0, 9 magnet, 10 shield, 11 wing spread.
class PropItem : public EnemySpriteModel {
public:
    static constexpr int kKinds = 12;
    static constexpr float kMagnetReach = 600.0f;

    static PropItem* PItemInit(int kind, engine::Vec2 position);
    using EnemySpriteModel::init;
    bool init(int kind, engine::Vec2 position);

    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    // Collected: the kind's effect on the hero, the score, the sounds; once only.
    void setReomve(bool consumed, float damage) override;
    void attakcEnd();

    [[nodiscard]] int kind() const { return kind_; }
    // The turning halo of the power-ups; null on the gems.
    [[nodiscard]] engine::Sprite* halo() const { return halo_; }

protected:
    ~PropItem() override = default;

private:
    void applyEffect();
    // The floating name of the power-up, over the hero.
    void showName(int nameKind, engine::Vec2 heroPosition) const;

    int kind_ = 0;
    engine::Sprite* halo_ = nullptr;  // A child.
};
