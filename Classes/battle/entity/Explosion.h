#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// An explosion at a random angle, animation "exp_<kind>", gone after 0.4 s. Kinds: 0 a small
// enemy, 1 the hero or a gift enemy, 2 a big enemy, 3 a boss.
class Explosion : public engine::Node {
public:
    static Explosion* ExplosionInit(engine::Vec2 position, int kind);
    using engine::Node::init;
    bool init(engine::Vec2 position, int kind);
    // Removes the explosion.
    void PostExplosion();

    [[nodiscard]] int kind() const { return kind_; }
    [[nodiscard]] engine::Sprite* sprite() const { return sprite_; }

protected:
    ~Explosion() override = default;

private:
    int kind_ = 0;
    engine::Sprite* sprite_ = nullptr;  // A child.
};
