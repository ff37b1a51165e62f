/*
 * Builds the game-over panel over the frozen battle and sends the player on through leaveBattle(),
 * with a route for a new run or for the menu. GameDate::isPause is set in init() and cleared in
 * the destructor, so the freeze lasts as long as the panel. Creating the panel also counts a loss
 * for the options hint.
 */
#include "Classes/battle/overlays/OverUI.h"

#include <string>

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Route.h"
#include "Classes/tools/BattlePanel.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

bool OverUI::init() {
    if (!initWithColor({0.0f, 0.0f, 0.0f, 0.7f})) {
        return false;
    }
    GameDate::isPause = true;
    Common::playEffect("over.mp3");
    // Loaded before the sprites below, which look up their frames by name; the destructor unloads
    // the sheet.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("overui.plist");

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("over_panel.png");
    panel->setPosition(240.0f, 440.0f);
    addChild(panel, 1);
    engine::LabelAtlas* score =
        engine::LabelAtlas::create(std::to_string(GameDate::score), "overnum.png", 30, 61, '0');
    score->setPosition(230.0f, 470.0f);
    addChild(score, 5);
    auto* retry = engine::MenuItemSprite::createWithFrameNames(
        "over_retry_btn.png", "", [this](engine::MenuItem* item) { gameContinue(item); });
    retry->setPosition(340.0f, 290.0f);
    auto* back = engine::MenuItemSprite::createWithFrameNames(
        "over_menu_btn.png", "", [this](engine::MenuItem* item) { gameBack(item); });
    back->setPosition(140.0f, 290.0f);
    engine::Menu* menu = engine::Menu::createWithItems({retry, back});
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 4);

    showOptionsHint();
    swallowTouches(this);
    return true;
}

void OverUI::showOptionsHint() {
    // Only losses within the first battle's stages count, and none are counted once the hint has
    // been told.
    if (GameDate::fStar > Mediator::kStagesPerBattle || Common::getBoolForKey(kHintToldKey)) {
        return;
    }
    // Adds this loss to the stored number before it is read back. After two earlier losses the
    // read gives 3, which is not below 3, so the third loss shows the hint.
    Common::setIntegerForKey(kFirstLossesKey, 1, false);
    if (Common::getIntegerForKey(kFirstLossesKey) < kLossesBeforeHint) {
        return;
    }
    Common::setBoolForKey(kHintToldKey, true);
    hint_ = engine::Label::createWithTTF("Options on the start menu can make battles easier",
                                         "fonts/arial.ttf", 15);
    hint_->setColor({255, 224, 140});
    hint_->setOutline({40, 8, 16}, 2);
    hint_->setPosition(240.0f, 362.0f);
    addChild(hint_, 5);
}

void OverUI::gameContinue(engine::MenuItem*) {
    leaveBattle(this, Route::kNewRun);
}

void OverUI::gameBack(engine::MenuItem*) {
    leaveBattle(this, Route::kBattleToMenu);
}

bool OverUI::onTouchBegan(const engine::Touch&) {
    // Claims the touches the buttons did not take, so they stop at the panel.
    return true;
}

void OverUI::onTouchMoved(const engine::Touch&) {
}

void OverUI::onTouchEnded(const engine::Touch&) {
}

OverUI::~OverUI() {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile("overui.plist");
    GameDate::isPause = false;
}
