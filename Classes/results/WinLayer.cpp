/*
 * Runs the end of a won battle in two separate instances of one layer. The banner instance freezes
 * the battle through flags in GameDate, steps through its animation by calling endAction from
 * action callbacks, and then opens the results scene. The card instance lays out four cards by tag
 * and keeps its exit buttons hidden until openCard reveals the rest. Leaving goes through
 * leaveBattle, after the score has been noted if the last stage was cleared.
 */
#include "Classes/results/WinLayer.h"

#include <array>
#include <vector>

#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Route.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/results/Ending.h"
#include "Classes/results/Win.h"
#include "Classes/results/cardIcon.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/AssetCatalog.h"
#include "Classes/tools/BattlePanel.h"
#include "Classes/tools/GameRandom.h"
#include "Classes/tools/PlacedSprite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/MoveBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {
constexpr const char* kAnimations = "winui.xml";
// The battle shows through the banner, a little dimmed.
constexpr engine::Color4F kBannerDim{0.0f, 0.0f, 0.0f, 0.35f};
constexpr float kBannerY = 420.0f;
constexpr std::array<engine::Vec2, cardIcon::kValues> kCardPositions{
    engine::Vec2{120.0f, 550.0f}, engine::Vec2{360.0f, 550.0f}, engine::Vec2{120.0f, 290.0f},
    engine::Vec2{360.0f, 290.0f}};

// A random order of 0, 1 and 2, each drawn again while it is already taken.
std::array<int, 3> drawOrder() {
    std::array<int, 3> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        bool taken = true;
        while (taken) {
            order[i] = GameRandom::below(3);
            taken = false;
            for (std::size_t j = 0; j < i; ++j) {
                taken = taken || order[j] == order[i];
            }
        }
    }
    return order;
}
}  // namespace

bool WinLayer::init() {
    if (!BackdropLayer::init()) {
        return false;
    }
    step_ = 0;
    engine::Director::instance().eventDispatcher().addModalTouchListener(this);
    return true;
}

WinLayer::~WinLayer() {
    // Also lifts the freeze if a banner is removed before its last step.
    GameDate::isPause = false;
}

// Call it once, after create: a second call would add another set of pieces. A type other than
// kBanner builds the cards.
void WinLayer::setType(int type) {
    if (type == kBanner) {
        buildBanner();
    } else {
        buildCards();
    }
}

void WinLayer::buildBanner() {
    // The freeze is a flag and the director keeps running, so the banner's own actions can still
    // play.
    GameDate::isPause = true;
    GameDate::isBossTime = true;
    Singleton<AnimatePacker>::getInstance()->loadAnimations(kAnimations, true);
    setBackdropColor(kBannerDim);
    engine::Sprite* panel = frameSpriteAt("win_panel_2.png", {240.0f, kBannerY});
    panel->setScale(0.25f);
    addChild(panel, 1);
    // Half a second of growth from a quarter size, then the first endAction.
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f),
                                              engine::CallFunc::create([this] { endAction(); })));
}

void WinLayer::endAction() {
    // The step is advanced before the work, so each call does the next part and calls after the
    // second do nothing.
    const int step = step_++;
    if (step == 0) {
        engine::Sprite* left = frameSpriteAt("win_s1.png", {0.0f, kBannerY});
        engine::Sprite* right = frameSpriteAt("win_s2.png", {480.0f, kBannerY});
        addChild(left, 2);
        addChild(right, 2);
        right->runAction(engine::MoveTo::create(0.5f, {280.0f, kBannerY}));
        // Just the left piece carries the callback, or the next step would fire twice. The growth,
        // slide and wait add up to 0.5 + 0.5 + 1.5 = 2.5 s.
        left->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.5f, {200.0f, kBannerY}), engine::DelayTime::create(1.5f),
            engine::CallFunc::create([this] { endAction(); })));
    } else if (step == 1) {
        // Cleared whether or not a results scene can be made, so the battle is not left frozen.
        GameDate::isPause = false;
        GameDate::isBossTime = false;
        if (engine::Scene* results = Win::createScene()) {
            engine::Director::instance().replaceScene(results);
        }
    }
}

void WinLayer::buildCards() {
    addChild(frameSpriteAt("win_title.png", {80.0f, 760.0f}), 1);
    addChild(frameSpriteAt("win_msg.png", {240.0f, 140.0f}), 1);

    closeItem_ = engine::MenuItemSprite::createWithFrameNames(
        "winclose.png", "", [this](engine::MenuItem* item) { menuYESCallback(item); });
    closeItem_->setPosition(420.0f, 760.0f);
    // Both buttons stay hidden until a card has been picked and the others are revealed.
    closeItem_->setVisible(false);
    nextItem_ = engine::MenuItemSprite::createWithFrameNames(
        "win_next.png", "", [this](engine::MenuItem* item) { menuYESCallback(item); });
    nextItem_->setPosition(80.0f, 44.0f);
    nextItem_->setVisible(false);
    engine::Menu* menu = engine::Menu::createWithItems({closeItem_, nextItem_});
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 1);

    for (int type = 0; type < cardIcon::kValues; ++type) {
        if (cardIcon* card = cardIcon::spriteCreatItem(type)) {
            // The type sets both place and tag: card 0 is at (120, 550) with tag 10, card 3 at
            // (360, 290) with tag 13.
            card->setPosition(kCardPositions[static_cast<std::size_t>(type)]);
            addChild(card, 2, kCardTag + type);
        }
    }
}

void WinLayer::openCard(int type, int msgType, bool reveal) {
    const std::vector<cardIcon*> others = cardsOtherThan(type);
    // The dealing call has to come before this one, because turning a card here passes it no
    // value.
    if (reveal) {
        for (engine::MenuItem* button : {closeItem_, nextItem_}) {
            if (button != nullptr) {
                button->setVisible(true);
            }
        }
        for (cardIcon* card : others) {
            card->openCard();
        }
        return;
    }
    // After a picked 2500 the others hold 5000, 1500 and 1500; otherwise 5000, 2500 and 1500.
    std::array<int, 3> values{0, 1, 2};
    // Codes 0, 1 and 2 stand for 5000, 2500 and 1500. A msgType of 1 changes the list to 0, 2, 2,
    // while 2 writes the code that is already there.
    if (msgType == 1 || msgType == 2) {
        values[static_cast<std::size_t>(msgType)] = 2;
    }
    const std::array<int, 3> order = drawOrder();
    for (std::size_t k = 0; k < others.size() && k < order.size(); ++k) {
        // With msgType 1 and the order 2, 0, 1, the three cards get the codes 2, 0, 2, that is
        // 1500, 5000 and 1500.
        others[k]->setGold(values[static_cast<std::size_t>(order[k])]);
    }
}

// Returns the cards in ascending tag order and skips missing ones: for type 1 these are cards 0, 2
// and 3.
std::vector<cardIcon*> WinLayer::cardsOtherThan(int type) const {
    std::vector<cardIcon*> cards;
    for (int other = 0; other < cardIcon::kValues; ++other) {
        auto* card = dynamic_cast<cardIcon*>(getChildByTag(kCardTag + other));
        if (card != nullptr && other != type) {
            cards.push_back(card);
        }
    }
    return cards;
}

void WinLayer::menuYESCallback(engine::MenuItem* /*item*/) {
    if (GameDate::fStar >= AssetCatalog::kStages) {
        Ending::expect(GameDate::score);  // The transition zeroes it on the way to the menu.
    }
    // Keep this last: it removes this panel, so no member may be used afterwards.
    leaveBattle(this, Route::kNextBattle);
}
