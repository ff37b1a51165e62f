/*
 * Runs the tutorial as a timed script joined to a small state machine. tick() counts battle time
 * in fixed steps and, at set moments, sends enemies or opens a lesson, which freezes the battle
 * and lets onTouchBegan() claim touches. onTouchEnded() then accepts a tap only in the area that
 * belongs to step_, lets the battle run on and performs the button's effect. setType() must be
 * called once after creation, since it makes the pointer sprite the lessons use and starts the
 * clock.
 */
#include "Classes/battle/overlays/GuideLayer.h"

#include "Classes/battle/Mediator.h"
#include "Classes/battle/enemies/EnemyBig2.h"
#include "Classes/battle/hero/BigBoom.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/hero/HeroRocket.h"
#include "Classes/battle/overlays/GameUI.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "engine/action/Blink.h"
#include "engine/action/Repeat.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace {
// The script moments must be multiples of this, because tick() compares them with ==. Halves add
// up exactly in a float: 11.5 is met on the 23rd step, but 11.7 would never match.
constexpr float kClockSeconds = 0.5f;
// Script moments, in seconds of unfrozen battle.
constexpr float kShotLevelAt = 5.0f;
constexpr float kBigEnemyAt = 8.0f;
constexpr float kRocketWaveAt = 10.0f;
constexpr float kBombAt = 11.5f;
constexpr float kLightAt = 14.5f;

Mediator& mediator() {
    return *Singleton<Mediator>::getInstance();
}
}  // namespace

bool GuideLayer::init() {
    if (!initWithColor({0.0f, 0.0f, 0.0f, 0.65f})) {
        return false;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    GameDate::isFinger = true;
    return true;
}

GuideLayer::~GuideLayer() {
    GameDate::isFinger = false;
    unscheduleAllCallbacks();
    Common::setBoolForKey("isGuide", true);
    Common::finish();
}

void GuideLayer::setType(int kind) {
    kind_ = kind;
    guideTime_ = 0.0f;
    step_ = 0;
    waiting_ = false;
    pointer_ = engine::Sprite::createWithSpriteFrameName("finger_1.png");
    pointer_->setPosition(446.0f, 700.0f);
    addChild(pointer_);
    // The timer runs while the layer is hidden; the script depends on that between lessons.
    setVisible(false);
    schedule([this](float dt) { tick(dt); }, kClockSeconds, "tick");
}

void GuideLayer::tick(float /*dt*/) {
    if (GameDate::isPause) {
        return;
    }
    // A fixed step, whatever the timer passed: the script's moments are exact.
    guideTime_ += kClockSeconds;
    if (guideTime_ == kShotLevelAt) {
        blinkPointer();
        step_ = kShotLevelLesson;
        beginLesson();
    } else if (guideTime_ == kBigEnemyAt) {
        mediator().addESprite(EnemyBig2::EnemyBigInit(0, 1, {240.0f, 900.0f}), 0);
    } else if (guideTime_ == kRocketWaveAt) {
        mediator().addEnemyPlane();
    } else if (guideTime_ == kBombAt) {
        // The blink repeats forever, so the old one must be stopped before blinkPointer() starts
        // another on the same sprite.
        pointer_->stopAllActions();
        pointer_->setSpriteFrameByName("finger_0.png");
        pointer_->setPosition(50.0f, 110.0f);
        blinkPointer();
        beginLesson();
        step_ = kBombLesson;
    } else if (guideTime_ == kLightAt) {
        // The bomb tap has already set step_ to kLightLesson, the blink is still running and y
        // stays at 110, so only x has to change.
        beginLesson();
        pointer_->setPositionX(430.0f);
    }
}

void GuideLayer::blinkPointer() {
    pointer_->runAction(engine::RepeatForever::create(engine::Blink::create(3.0f, 10)));
}

void GuideLayer::beginLesson() {
    setVisible(true);
    mediator().pauseGame(true);
    waiting_ = true;
}

void GuideLayer::endLesson() {
    setVisible(false);
    mediator().pauseGame(false);
    waiting_ = false;
}

bool GuideLayer::onTouchBegan(const engine::Touch& /*touch*/) {
    // During a lesson the touch is claimed and swallowed, so the HUD's buttons do not see it.
    // Between lessons it is refused and goes on to the game.
    return waiting_;
}

void GuideLayer::onTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 at = touch.location();
    // The corner around the shot-level button: a tap at (446, 775) passes, while one at (400, 775)
    // leaves the lesson open.
    if (step_ == kShotLevelLesson && at.x > 420.0f && at.y > 750.0f) {
        endLesson();
        if (HeroPlane* hero = mediator().getHeroPlane()) {
            hero->upDateBullet(0, 0);
        }
        // The step moves on early, but waiting_ stays false until the bomb lesson opens, so no new
        // touch is claimed before then.
        step_ = kBombLesson;
    } else if (step_ == kBombLesson && at.x < 100.0f && at.y < 100.0f) {
        Common::playEffect("skillboom.ogg");
        endLesson();
        step_ = kLightLesson;
        // The lesson's bomb is a gift: no charge is used.
        mediator().addHeroBullet(BigBoom::BigBoomInit());
    } else if (step_ == kLightLesson && at.x > 380.0f && at.y < 100.0f) {
        endLesson();
        Common::playEffect("skillplane.ogg");
        for (int i = 0; i < HeroRocket::kPods; ++i) {
            mediator().addHeroBullet(HeroRocket::HRocketInit(i));
        }
        if (GameUI* ui = mediator().getUI()) {
            // The rockets above cost nothing, and two light charges are added on top.
            ui->updateGold(2, 1);
        }
        // Must come last, since removal can destroy this layer. The destructor then records the
        // tutorial as done.
        removeFromParent();
    }
}
