/*
 * Builds the bomb from two sprites: the blast itself and a ring on the HUD that fades as it
 * spreads. The end of the ring's action, not of the blast's, moves the blast on to its last
 * growth.
 */
#include "Classes/battle/hero/BigBoom.h"

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/Singleton.h"
#include "engine/action/Actions.h"

BigBoom* BigBoom::BigBoomInit() {
    return engine::createAutoreleased<BigBoom>();
}

bool BigBoom::init() {
    myInit();
    attack_ = 1.5f;
    initWithSpriteFrameName("leibao_1.png");
    setScale(0.5f);
    Mediator* mediator = Singleton<Mediator>::getInstance();
    const engine::Vec2 at = mediator->heroPosition().value_or(engine::Vec2(240.0f, 150.0f));
    setPosition(at);

    ring_ = engine::Sprite::createWithSpriteFrameName("leibao_0.png");
    ring_->setPosition(at);
    ring_->setScale(0.25f);
    mediator->addToHud(ring_.get(), 11);

    runAction(engine::ScaleTo::create(0.5f, 1.0f));
    ring_->runAction(engine::Spawn::create(
        engine::FadeTo::create(0.5f, 0),
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 2.0f),
                                 engine::CallFunc::create([this] { attakcEnd(); }))));
    // Comes after setScale, because the first hit box is taken from the current scale.
    startBlast(1.0f / 30.0f, 0.75f);
    return true;
}

BigBoom::~BigBoom() {
    // A bomb dropped by a frozen battle takes its ring along (its callback would outlive it).
    if (ring_ && ring_->parent() != nullptr) {
        ring_->removeFromParentAndCleanup(true);
    }
}

void BigBoom::beforeLastGrowth() {
    if (ring_) {
        ring_->stopAllActions();
        ring_->removeFromParentAndCleanup(true);
        // Cleared so that neither the destructor nor a later call touches the removed ring.
        ring_ = nullptr;
    }
    setSpriteFrameByName("leibao_2.png");
}
