/*
 * Starts a hidden blast at the hero, or at a fixed point when there is no hero, and leaves growth
 * and death to HeroBlast.
 */
#include "Classes/battle/hero/Boom.h"

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/Singleton.h"
#include "engine/action/Actions.h"

Boom* Boom::BoomInit() {
    return engine::createAutoreleased<Boom>();
}

bool Boom::init() {
    myInit();
    attack_ = 100.0f;
    initWithSpriteFrameName("fire_bar.png");
    setVisible(false);
    setScale(0.5f);
    setPosition(
        Singleton<Mediator>::getInstance()->heroPosition().value_or(engine::Vec2(240.0f, 150.0f)));
    startBlast(1.0f / 45.0f, 0.55f);
    // The scale stays at 0.5 until this first attakcEnd starts the growth.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.35f),
                                       engine::CallFunc::create([this] { attakcEnd(); })));
    return true;
}
