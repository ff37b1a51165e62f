/*
 * Plays the two opening signs and then hands control to the hero. Both animations end in
 * endAction(), which uses goShown_ to tell the first call from the second. Meanwhile the touch
 * handlers remember one finger, so that it can be passed on when the overlay goes.
 */
#include "Classes/battle/overlays/ReadyGo.h"

#include "Classes/battle/Mediator.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/BattlePanel.h"
#include "engine/action/Actions.h"
#include "engine/asset/SpriteFrameCache.h"

namespace {
constexpr float kSmall = 0.05f;
}  // namespace

ReadyGo* ReadyGo::createGo(int unused) {
    return engine::createAutoreleased<ReadyGo>(unused);
}

bool ReadyGo::init(int unused) {
    if (!Layer::init()) {
        return false;
    }
    unused_ = unused;
    Common::playEffect("readygo.ogg");
    GameDate::isPause = false;
    goShown_ = false;

    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ui.plist");
    readySprite_ = engine::Sprite::createWithSpriteFrameName("ready.png");
    addChild(readySprite_);
    readySprite_->setPosition(240.0f, 400.0f);
    readySprite_->setScale(kSmall);
    // "Ready" lasts 0.5 + 0.25 = 0.75 s and "go" 0.5 + 1.0 = 1.5 s, which makes 2.25 s in all.
    readySprite_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.0f), engine::DelayTime::create(0.25f),
        engine::CallFunc::create([this] { endAction(); })));

    swallowTouches(this);
    return true;
}

void ReadyGo::endAction() {
    if (!goShown_) {
        goShown_ = true;
        readySprite_->setSpriteFrameByName("go.png");
        readySprite_->setScale(kSmall);
        readySprite_->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.25f), engine::DelayTime::create(1.0f),
            engine::CallFunc::create([this] { endAction(); })));
        return;
    }
    if (HeroPlane* hero = Singleton<Mediator>::getInstance()->getHeroPlane()) {
        hero->start();
        // Touch ids start at 0, so -1 means that no finger is held.
        if (heldTouch_ >= 0) {
            hero->takeOverTouch(heldTouch_);
        }
    }
    // Last, because removal can destroy this overlay.
    removeFromParentAndCleanup(true);
}

bool ReadyGo::onTouchBegan(const engine::Touch& touch) {
    // The first finger keeps its place until it lifts; others are swallowed but not remembered. A
    // key's tap begins and ends at once, so it leaves nothing held.
    if (heldTouch_ < 0) {
        heldTouch_ = touch.id();
    }
    return true;
}

void ReadyGo::onTouchMoved(const engine::Touch&) {
}

void ReadyGo::onTouchEnded(const engine::Touch& touch) {
    if (touch.id() == heldTouch_) {
        heldTouch_ = -1;
    }
}

ReadyGo::~ReadyGo() {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile("ui.plist");
    GameDate::isPause = false;
}
