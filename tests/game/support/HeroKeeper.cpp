/*
 * Renews the hero's shield through one shared step, run once at init and again on each update.
 */
#include "tests/game/support/HeroKeeper.h"

#include "Classes/battle/Mediator.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/foundation/Singleton.h"

HeroKeeper* HeroKeeper::keepHeroAlive(engine::Node& battle) {
    HeroKeeper* keeper = engine::createAutoreleased<HeroKeeper>();
    battle.addChild(keeper);
    return keeper;
}

bool HeroKeeper::init() {
    if (!Node::init()) {
        return false;
    }
    guard();
    scheduleUpdate();
    return true;
}

void HeroKeeper::update(float) {
    guard();
}

void HeroKeeper::guard() {
    // The hero is looked up afresh each time, so no pointer to an old one is kept and a hero that
    // appears later is covered too.
    HeroPlane* hero = Singleton<Mediator>::getInstance()->getHeroPlane();
    if (hero == nullptr) {
        return;
    }
    // Raising a shield that is up only restarts its time, so it never runs out.
    hero->addProtect();
    if (engine::Node* ring = hero->getChildByTag(HeroPlane::kShieldTag)) {
        ring->setVisible(false);
    }
}
