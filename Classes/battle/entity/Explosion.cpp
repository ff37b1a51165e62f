/*
 * Shows one burst animation at a given place and then removes itself. The node stays at its own
 * origin while the child sprite carries position, scale and a random rotation. The animation runs
 * on the sprite and the lifetime on the node, so neither waits for the other.
 */
#include "Classes/battle/entity/Explosion.h"

#include <string>

#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/GameRandom.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/Sequence.h"

namespace {
// However long the animation, an explosion is gone after this.
constexpr float kLifetime = 0.4f;
}  // namespace

Explosion* Explosion::ExplosionInit(engine::Vec2 position, int kind) {
    return engine::createAutoreleased<Explosion>(position, kind);
}

bool Explosion::init(engine::Vec2 position, int kind) {
    if (!Node::init()) {
        return false;
    }
    kind_ = kind;
    sprite_ = engine::Sprite::create();
    sprite_->setScale(1.5f);
    sprite_->setPosition(position);
    sprite_->setRotation(GameRandom::unit() * 360.0f);
    addChild(sprite_, 2);
    const std::string name = "exp_" + std::to_string(kind);
    // Without an animation the sprite stays empty, and the timer below still removes the node.
    if (engine::Animate* burst =
            Singleton<AnimatePacker>::getInstance()->getAnimate(name.c_str())) {
        sprite_->runAction(burst);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kLifetime),
                                       engine::CallFunc::create([this] { PostExplosion(); })));
    return true;
}

void Explosion::PostExplosion() {
    removeFromParentAndCleanup(true);
}
