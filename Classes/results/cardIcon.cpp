/*
 * Runs one reward card from tap to payout. A touch that begins on a closed card draws a value when
 * it ends, starts the cover animation and tells the parent WinLayer. When that animation is over,
 * endAction shows the gold, and a picked card also pays it and puts up an announcement that endMsg
 * takes down. A card that was not picked needs setGold before its cover has turned, since
 * endAction reads gold_ then. The flags picked_ and closed_ decide between the two paths.
 */
#include "Classes/results/cardIcon.h"

#include <array>
#include <cmath>
#include <string>

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/results/WinLayer.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/GameRandom.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace {
constexpr std::array<int, cardIcon::kValues> kGold{5000, 2500, 1500, 500};
constexpr const char* kFont = "fonts/arial.ttf";
constexpr int kFontSize = 42;
constexpr engine::Color3B kValueColour{255, 240, 74};
// A touch is the card's when it begins this close to the card's centre.
constexpr float kReachX = 65.0f;
constexpr float kReachY = 80.0f;
constexpr float kAnnounceSeconds = 1.5f;
constexpr engine::Color3B kMissedTint{150, 150, 165};

engine::Label* valueLabel(int gold, engine::Vec2 position) {
    engine::Label* label = engine::Label::createWithTTF(std::to_string(gold), kFont, kFontSize);
    label->setColor(kValueColour);
    label->setPosition(position);
    return label;
}

AnimatePacker& animations() {
    return *Singleton<AnimatePacker>::getInstance();
}
}  // namespace

// Valid indexes run from 0 to 3, so 3 gives 500, while -1 or 4 gives 0 instead of reading outside
// the table.
int cardIcon::goldFor(int msgType) {
    if (msgType < 0 || msgType >= kValues) {
        return 0;
    }
    return kGold[static_cast<std::size_t>(msgType)];
}

// The tests split 0 to 99 without a gap: 0 to 65 gives index 3, 66 to 72 index 1, 73 to 94 index 2
// and 95 to 99 index 0. A draw of 70 is thus worth 2500 and one of 80 only 1500.
int cardIcon::msgTypeForDraw(int r) {
    if (r >= 95) {
        return 0;
    }
    if (r <= 65) {
        return 3;
    }
    return r <= 72 ? 1 : 2;
}

cardIcon* cardIcon::spriteCreatItem(int type) {
    return engine::createWith<cardIcon>([type](cardIcon& card) { return card.myInit(type); });
}

bool cardIcon::myInit(int type) {
    if (!initWithSpriteFrameName("win_panel.png")) {
        return false;
    }
    type_ = type;
    picked_ = false;
    closed_ = true;
    // Agrees with the default msgType_ of 2 until turn or setGold deals the real value.
    gold_ = 1500;
    back_ = engine::Sprite::createWithSpriteFrameName("w_card_0.png");
    back_->setPosition(105.0f, 120.0f);
    addChild(back_, 2);
    return true;
}

void cardIcon::onEnter() {
    Sprite::onEnter();
    // A card that enters again keeps its first listener instead of registering a second one.
    if (listener_ != nullptr) {
        return;
    }
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const engine::Touch& touch) {
        const engine::Vec2 at =
            parent() != nullptr ? parent()->convertToNodeSpace(touch.location()) : touch.location();
        // positionX and positionY are in the parent's space, hence the conversion. A card at (100,
        // 200) claims touches with x from 35 to 165 and y from 120 to 280, turned or not; closed_
        // is tested only at the lift.
        return std::abs(at.x - positionX()) <= kReachX && std::abs(at.y - positionY()) <= kReachY;
    };
    // Wherever the finger is lifted: the card it came down on turns.
    listener_->onTouchEnded = [this](const engine::Touch&) {
        if (closed_) {
            turn();
        }
    };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                          this);
}

void cardIcon::turn() {
    // The value and both flags are set before anything is started, because endAction and the panel
    // work from them.
    msgType_ = msgTypeForDraw(GameRandom::below(100));
    gold_ = goldFor(msgType_);
    picked_ = true;
    closed_ = false;
    openCard();
    // In this same touch, so that no second card can be picked.
    if (WinLayer* layer = panel()) {
        layer->openCard(type_, msgType_, false);
    }
}

// Leaves picked_ alone, so endAction dims such a card instead of paying. It only stores the value;
// openCard still has to turn the cover.
void cardIcon::setGold(int msgType) {
    closed_ = false;
    msgType_ = msgType;
    gold_ = goldFor(msgType);
}

void cardIcon::openCard() {
    // endAction is the second step of the sequence, so the gold appears only after the cover
    // animation.
    back_->runAction(engine::Sequence::create(animations().getAnimate("wcard"),
                                              engine::CallFunc::create([this] { endAction(); })));
}

void cardIcon::endAction() {
    shown_ = true;
    engine::Sprite* shine = engine::Sprite::createWithSpriteFrameName("w_gold_0.png");
    shine->setPosition(105.0f, 135.0f);
    // Null when wgold is not cached; the shine is then a still picture.
    if (engine::Animate* glint = animations().getAnimate("wgold")) {
        shine->runAction(engine::RepeatForever::create(glint));
    }
    addChild(shine, 4);

    WinLayer* layer = panel();
    if (picked_) {
        // Stored at once: the gold is the player's even if the game ends on this screen.
        GameDate::addGold(gold_);
        Common::finish();
        // The gold is paid whatever the parent is. Without a WinLayer there is no announcement,
        // and endMsg is not scheduled.
        if (layer != nullptr) {
            message_ = engine::Sprite::createWithSpriteFrameName("w_msg_0.png");
            message_->setPosition(240.0f, 400.0f);
            layer->addChild(message_.get(), 3);
            message_->runAction(
                engine::Sequence::create(engine::DelayTime::create(kAnnounceSeconds),
                                         engine::CallFunc::create([this] { endMsg(); })));
            bigLabel_ = valueLabel(gold_, {295.0f, 400.0f});
            layer->addChild(bigLabel_.get(), 3);
        }
    }
    addChild(valueLabel(gold_, {105.0f, 60.0f}), 2);
    if (!picked_) {
        // What might have been: shown, but dimmed beside the card that was picked (its value
        // keeps its colour).
        setColor(kMissedTint);
        // Has to follow both addChild calls: the shine is then dimmed along with the cover, and
        // the label is passed over by its type.
        for (engine::Node* part : children()) {
            if (dynamic_cast<engine::Label*>(part) == nullptr) {
                part->setColor(kMissedTint);
            }
        }
    }
}

void cardIcon::endMsg() {
    if (WinLayer* layer = panel()) {
        layer->openCard(type_, msgType_, true);
    }
    for (engine::Node* announced : {static_cast<engine::Node*>(bigLabel_.get()),
                                    static_cast<engine::Node*>(message_.get())}) {
        if (announced != nullptr) {
            announced->removeFromParent();
        }
    }
    // Removal from the panel leaves these references in place; clearing them lets go of the nodes.
    bigLabel_ = nullptr;
    message_ = nullptr;
}

// The cast gives null for no parent or one of another type, so the callers test the result.
WinLayer* cardIcon::panel() const {
    return dynamic_cast<WinLayer*>(parent());
}
