/*
 * Builds the pause panel, silences the sound and waits for a choice by button or key. Continuing
 * undoes both halves of the pause, the sound stopped in init() and the engine loop stopped by the
 * HUD, and then removes the panel. Leaving goes through leaveBattle() instead.
 */
#include "Classes/battle/overlays/PauseUI.h"

#include "Classes/foundation/Common.h"
#include "Classes/foundation/Route.h"
#include "Classes/tools/BattlePanel.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

bool PauseUI::init() {
    if (!initWithColor({0.0f, 0.0f, 0.0f, 0.35f})) {
        return false;
    }
    swallowTouches(this);
    // The back key and the pause key continue; no key reaches the battle below.
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    // Without this, the key press that closes the panel could also reach the HUD, whose own
    // listener would tap the pause button and open a new one.
    keys->setSwallowKeys(true);
    keys->onKeyPressed = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::Pause) {
            // The handler ignores its item, so a key can pass null.
            gameContinue(nullptr);
        }
    };
    keys->onKeyReleased = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::Back) {
            gameContinue(nullptr);
        }
    };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                          this);
    // The argument tells whether sound should play: false silences it here, and true in
    // gameContinue() brings it back.
    Common::pauseSound(false);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("pause.plist");

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("pausePanel.png");
    panel->setPosition(240.0f, 425.0f);
    addChild(panel);
    auto* resume = engine::MenuItemSprite::createWithFrameNames(
        "continue_game.png", "", [this](engine::MenuItem* item) { gameContinue(item); });
    resume->setPosition(240.0f, 540.0f);
    auto* back = engine::MenuItemSprite::createWithFrameNames(
        "back_menu.png", "", [this](engine::MenuItem* item) { mainmenu(item); });
    back->setPosition(240.0f, 330.0f);
    engine::Menu* menu = engine::Menu::createWithItems({resume, back});
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
    return true;
}

void PauseUI::gameContinue(engine::MenuItem*) {
    Common::pauseSound(true);
    engine::Director::instance().resume();
    // Stays last, because removal can destroy this panel.
    removeFromParentAndCleanup(true);
}

void PauseUI::mainmenu(engine::MenuItem*) {
    leaveBattle(this, Route::kBattleToMenu);
}

bool PauseUI::onTouchBegan(const engine::Touch&) {
    return true;
}

void PauseUI::onTouchMoved(const engine::Touch&) {
}

void PauseUI::onTouchEnded(const engine::Touch&) {
}

PauseUI::~PauseUI() {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile("pause.plist");
}
