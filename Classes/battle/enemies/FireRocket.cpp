/*
 * Drives a missile through wait, warning and fall with a chain of timed callbacks. init schedules
 * the first attakcEnd, which creates the warning; the end of the blinking calls attakcEnd again,
 * and that sets launched_. tick moves the missile only from then on, and setReomve ignores hits
 * until then. step_ tells the calls apart, and later ones change nothing but the count.
 */
#include "Classes/battle/enemies/FireRocket.h"

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "engine/action/Actions.h"
#include "engine/base/Ref.h"

namespace {
constexpr float kFallPerSecond = 630.0f;
constexpr float kHitFactor = 0.75f;
// The warning shows at the top of the column, this far below the waiting missile.
constexpr float kWarningDrop = 400.0f;
}  // namespace

FireRocket* FireRocket::FireRocketInit(int order, engine::Vec2 position) {
    return engine::createAutoreleased<FireRocket>(order, position);
}

bool FireRocket::init(int order, engine::Vec2 position) {
    myInit();
    type_ = EntityType::kOrdinary;
    order_ = order;
    const bool oddStage = GameDate::fStar % 2 != 0;
    // Missiles of one wave follow each other by this much: on an odd stage order 3 warns after
    // 1.26 s and launches 1.5 s later, at 2.76 s.
    delayUnit_ = oddStage ? 0.42f : 0.5f;
    initWithSpriteFrameName(oddStage ? "rush_rocket_0.png" : "rush_rocket2_0.png");
    if (engine::Animate* flame = Singleton<AnimatePacker>::getInstance()->getAnimate(
            oddStage ? "rush_rocket" : "rush_rocket2")) {
        runAction(engine::RepeatForever::create(flame));
    }
    setPosition(position);
    // The hit box is three quarters of the image each way, so a 40 point wide image collides as
    // 30.
    hitWidth_ = kHitFactor * contentSize().width;
    hitHeight_ = kHitFactor * contentSize().height;
    hp_ = 0.0f;
    scoreValue_ = 0.0f;
    launched_ = false;
    step_ = 0;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(static_cast<float>(order) * delayUnit_),
                                 engine::CallFunc::create([this] { attakcEnd(); })));
    Common::playEffect("tip.mp3");
    attack_ = 500.0f;
    return true;
}

void FireRocket::attakcEnd() {
    if (step_ == 0) {
        engine::Node* layer = parent();
        warning_ = engine::Sprite::createWithSpriteFrameName("warning.png");
        warning_->setPosition(positionX(), positionY() - kWarningDrop);
        // The warning outlives nothing it calls back: a missile gone meanwhile takes it along.
        const engine::WeakPtr<FireRocket> self(this);
        engine::Sprite* sign = warning_.get();
        sign->runAction(engine::Sequence::create(engine::Blink::create(1.5f, 7),
                                                 engine::CallFunc::create([self, sign] {
                                                     if (FireRocket* rocket = self.get()) {
                                                         rocket->attakcEnd();
                                                     } else {
                                                         sign->removeFromParentAndCleanup(true);
                                                     }
                                                 })));
        // The sign hangs on the layer and not on the missile, so it stays put at the top of the
        // column.
        if (layer != nullptr) {
            layer->addChild(sign, 4);
        }
    } else if (step_ == 1) {
        launched_ = true;
        if (warning_) {
            warning_->removeFromParentAndCleanup(true);
            warning_.reset();
        }
        Common::playEffect("rocket.mp3");
    }
    ++step_;
}

void FireRocket::tick(float dt) {
    // The actions are stopped here as well, since the flame animation repeats forever.
    if (positionY() + hitHeight_ < 0.0f) {
        stopAllActions();
        dead_ = true;
        return;
    }
    if (launched_) {
        // Scaled by dt, unlike a fixed step per frame: a tick of 0.1 s drops it 63 points.
        setPositionY(positionY() - kFallPerSecond * dt);
    }
}

engine::Rect FireRocket::getCollisionRect() const {
    return engine::Rect::centredOn(position(), {hitWidth_, hitHeight_});
}

void FireRocket::freeze(bool frozen) {
    EnemySpriteModel::freeze(frozen);
    // As the layer's child, the sign has to be paused and resumed by itself. Before the warning
    // and after the launch there is none.
    if (warning_) {
        if (frozen) {
            warning_->pause();
        } else {
            warning_->resume();
        }
    }
}

void FireRocket::setReomve(bool consumed, float damage) {
    if (!launched_) {
        return;
    }
    // hp_ plays no part: a hit of 499 that doesn't consume the missile leaves it falling, while
    // 500 ends it.
    if (consumed || damage >= 500.0f) {
        dead_ = true;
        stopAllActions();
    }
}
