/*
 * Builds the battle HUD in init(), then changes it as hits, button taps and keys arrive. Damage
 * comes in through hurt(), which scales it, moves the HP bar and, at zero, starts a one-second
 * wait that ends in endAction() and the game-over panel. The skill buttons check a stored charge
 * count, hand bullets to the mediator and spend the charge through updateGold(), which keeps label
 * and store in step. Keys are turned into taps on the buttons, so both inputs share one path. The
 * panels, the blast and the crack picture are added to the parent, and are left out while the HUD
 * has none.
 */
#include "Classes/battle/overlays/GameUI.h"

#include <string>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/entity/Explosion.h"
#include "Classes/battle/hero/BigBoom.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/hero/HeroRocket.h"
#include "Classes/battle/overlays/GuideLayer.h"
#include "Classes/battle/overlays/OverUI.h"
#include "Classes/battle/overlays/PauseUI.h"
#include "Classes/battle/overlays/ReadyGo.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Options.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/foundation/StoredLevel.h"
#include "Classes/tools/GameRandom.h"
#include "Classes/tools/PlacedSprite.h"
#include "engine/action/Actions.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {
constexpr engine::Color3B kCountColour{13, 162, 200};
constexpr const char* kFont = "fonts/arial.ttf";
constexpr int kFontSize = 20;
// A dark ring keeps the small counts legible over sea, snow and cloud alike.
constexpr engine::Color3B kCountOutline{0, 24, 48};
constexpr int kCountOutlinePixels = 2;
// Kinds for GameDate::addFinger(). They differ from the numbers updateGold() takes, where 0 is the
// bomb and 1 the light.
constexpr int kBombHint = 2;
constexpr int kLightHint = 3;
constexpr const char* kCrackedScreen = "break.png";
// The touch id of a key's tap: neither the mouse nor a finger uses it.
constexpr int kKeyTapTouch = 100;

// Shows the count stored under key at the time of the call; later changes reach it only through
// updateGold(). The label is returned without a parent, so the caller must add it.
engine::Label* countLabel(const char* key, engine::Vec2 position) {
    engine::Label* label =
        engine::Label::createWithTTF(std::to_string(Common::getCountForKey(key)), kFont, kFontSize);
    label->setColor(kCountColour);
    label->setOutline(kCountOutline, kCountOutlinePixels);
    label->setPosition(position);
    return label;
}

Mediator* mediator() {
    return Singleton<Mediator>::getInstance();
}
}  // namespace

GameUI* GameUI::gameUI() {
    return engine::createAutoreleased<GameUI>();
}

bool GameUI::init() {
    if (!Node::init()) {
        return false;
    }
    using engine::MenuItem;
    using engine::MenuItemSprite;
    auto* pause = MenuItemSprite::createWithFrameNames("pause_z.png", "",
                                                       [this](MenuItem* item) { gamePause(item); });
    pause->setPosition(35.0f, 765.0f);
    auto* bomb = MenuItemSprite::createWithFrameNames("boom_0.png", "boom_1.png",
                                                      [this](MenuItem* item) { gameBoom(item); });
    bomb->setPosition(50.0f, 50.0f);
    auto* light = MenuItemSprite::createWithFrameNames("lightting_0.png", "lightting_1.png",
                                                       [this](MenuItem* item) { gameLight(item); });
    light->setPosition(430.0f, 50.0f);
    auto* level = MenuItemSprite::createWithFrameNames(
        "add_fire.png", "", [this](MenuItem* item) { gameBullet(item); });
    level->setPosition(446.0f, 775.0f);
    engine::Menu* menu = engine::Menu::createWithItems({pause, bomb, light, level});
    // With the menu at the origin, the button positions above read as HUD coordinates.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 5);
    // Kept for tapButton(), which needs each button's place to aim a key's tap at it.
    pauseButton_ = pause;
    bombButton_ = bomb;
    lightButton_ = light;
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key) { onKeyPressed(key); };
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    // Priority follows the scene graph, so an overlay above the HUD that swallows keys, such as
    // the pause panel, gets them first.
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                          this);

    addChild(frameSpriteAt("fire_panel.png", {287.0f, 758.0f}), 4);
    addChild(frameSpriteAt("hero_hp.png", {240.0f, 20.0f}), 5);
    hpBar_ =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("hero_bar.png"));
    // Full at 100 %, shrinking towards its right end.
    hpBar_->setMidpoint({1.0f, 0.0f});
    // Only the width follows the percentage; the height stays whole.
    hpBar_->setBarChangeRate({1.0f, 0.0f});
    hpBar_->setPercentage(100.0f);
    hpBar_->setPosition(223.0f, 20.0f);
    addChild(hpBar_, 5);

    if (ReadyGo* ready = ReadyGo::createGo(0)) {
        addChild(ready, 10);
    }

    fireBarNode_ = engine::Node::create();
    addChild(fireBarNode_, 5);
    // The first pip is drawn here directly: setMaxCount(1, ...) would find the count unchanged and
    // return without drawing.
    fireCount_ = 1;
    addPips(fireCount_);
    fireTypeSprite_ = frameSpriteAt("game_b_0.png", {377.0f, 762.0f});
    addChild(fireTypeSprite_, 5);

    boomLabel_ = countLabel("boom", {100.0f, 30.0f});
    addChild(boomLabel_, 2);
    lightLabel_ = countLabel("light", {380.0f, 30.0f});
    addChild(lightLabel_, 2);
    addChild(frameSpriteAt("scorepanel.png", {357.0f, 680.0f}), 0);
    // The picture holds 20 by 34 pixel cells starting at '0', so the digit 7 uses the eighth cell.
    // Only characters from '0' on have a cell, which rules out a minus sign.
    scoreLabel_ =
        engine::LabelAtlas::create(std::to_string(GameDate::score), "scorenum.png", 20, 34, '0');
    scoreLabel_->setPosition(355.0f, 664.0f);
    addChild(scoreLabel_, 0);

    if (!Common::getBoolForKey("isGuide")) {
        if (GuideLayer* guide = GuideLayer::create()) {
            // setType() is what starts the tutorial's script; create() alone leaves it idle. The
            // layer's destructor stores "isGuide", so later battles skip this block.
            guide->setType(0);
            addChild(guide, 10);
        }
    }

    hp_ = 100.0f;
    isDead_ = false;
    isBreak_ = false;
    breakSprite_ = nullptr;
    // Level 0 lets 0.9 of the damage through and level 9 lets 0.9 - 0.63 = 0.27 through. The level
    // is read once, so this HUD keeps its scale for life.
    hurtScale_ = 0.9f - 0.07f * static_cast<float>(readStoredLevel("Hplv", 0, 9, 0));
    // Decoded now: at the hit that brings health low it would stall that frame. Unshown, the
    // transition frees it with the battle's other unused art.
    engine::TextureCache::instance().addImage(kCrackedScreen);
    return true;
}

GameUI::~GameUI() {
    GameDate::storeGold();
    // isBreak_ also records that the crack picture was used in this battle.
    if (isBreak_) {
        engine::TextureCache::instance().removeTextureForKey(kCrackedScreen);
    }
    unscheduleAllCallbacks();
}

void GameUI::hurt(float damage) {
    // The battle is lost for good: a hit in the last frame before the panel leads on must not
    // play the death again.
    if (hp_ <= 0.0f && !isDead_) {
        // Health at 0 with isDead_ cleared means endAction() has run. In the second before that
        // isDead_ is still set, so hits pass this test, but they are held at 0 below and start no
        // second blast.
        return;
    }
    // With a damage factor of 1, a hit of 10 costs 9 points at armour level 0 and 2.7 at level 9.
    hp_ -= damage * hurtScale_ * Options::current().damageFactor();
    HeroPlane* hero = mediator()->getHeroPlane();
    if (hp_ <= 0.0f) {
        hp_ = 0.0f;
        if (!isDead_) {
            isDead_ = true;
            Common::playEffect("herodead.mp3");
            if (hero != nullptr) {
                hero->canVisible(false);
                if (Explosion* blast = Explosion::ExplosionInit(hero->position(), 1);
                    blast != nullptr && parent() != nullptr) {
                    parent()->addChild(blast, 4);
                }
            }
            // The waiting callback uses this HUD, and the bar that runs it is the HUD's own child.
            hpBar_->runAction(
                engine::Sequence::create(engine::DelayTime::create(1.0f),
                                         engine::CallFunc::create([this] { endAction(); })));
        }
    } else if (hp_ <= kLowHealth) {
        // The flag is not cleared again, so the warning comes once. Health of exactly 20 counts as
        // low, while a hit that takes it from 25 straight to 0 goes to the death branch and shows
        // no crack.
        if (!isBreak_) {
            isBreak_ = true;
            Common::playEffect("break.ogg");
            breakSprite_ = engine::Sprite::create(kCrackedScreen);
            breakSprite_->setPosition(240.0f, 400.0f);
            if (parent() != nullptr) {
                parent()->addChild(breakSprite_, 4);
            }
            GameDate::addFinger(GameRandom::below(2) == 0 ? kBombHint : kLightHint);
            Common::callHost("shake");
        }
    } else if (GameRandom::below(100) > 90) {
        // If below(100) gives 0 to 99, the values 91 to 99 lead here: about 9 in 100 of the hits
        // that leave health above the low mark.
        maybeHintSkill();
    }
    // Full health is 100 points, so the points serve directly as a percentage. This must follow
    // the clamp to 0 above.
    hpBar_->setPercentage(hp_);
}

// The skill is drawn first and only its own count is checked. With no bombs and three light
// charges, a draw of the bomb shows no hint instead of turning to the light.
void GameUI::maybeHintSkill() {
    const bool bomb = GameRandom::below(2) == 0;
    if (Common::getCountForKey(bomb ? "boom" : "light") > 0) {
        GameDate::addFinger(bomb ? kBombHint : kLightHint);
    }
}

void GameUI::endAction() {
    // hp_ stays at 0, and the two together make hurt() ignore further hits.
    isDead_ = false;
    engine::Director::instance().pause();
    if (OverUI* over = OverUI::create(); over != nullptr && parent() != nullptr) {
        parent()->addChild(over, 10);
    }
}

// Two separate uses: setMaxCount(3, 2) draws three pips and ignores the type, while setMaxCount(0,
// 2) leaves the pips alone and shows "game_b_2.png". A count of 0 therefore cannot clear the bar.
void GameUI::setMaxCount(int count, int type) {
    if (count == 0) {
        fireTypeSprite_->setSpriteFrameByName("game_b_" + std::to_string(type) + ".png");
        return;
    }
    if (count == fireCount_) {
        return;
    }
    fireCount_ = count;
    fireBarNode_->removeAllChildren();
    addPips(count);
}

// Pips stand 14 apart from x = 220, so a count of 3 gives 220, 234 and 248. They are added to
// those already there, so a redraw must empty the bar first.
void GameUI::addPips(int count) {
    for (int i = 0; i < count; ++i) {
        fireBarNode_->addChild(
            frameSpriteAt("fire_bar.png", {220.0f + 14.0f * static_cast<float>(i), 778.5f}));
    }
}

void GameUI::updateGold(int delta, int which) {
    const char* key = which != 0 ? "light" : "boom";
    const int count = Common::clampedAdd(Common::getCountForKey(key), delta);
    (which != 0 ? lightLabel_ : boomLabel_)->setString(std::to_string(count));
    // count is already the new total, so it must replace the stored value, not be added to it.
    Common::setIntegerForKey(key, count, true);
    Common::finish();
}

// The argument is ignored: GameDate::score must be changed before the call for the label to show
// it.
void GameUI::addGold(int) {
    scoreLabel_->setString(std::to_string(GameDate::score));
}

void GameUI::onKeyPressed(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Primary:
            tapButton(bombButton_);
            break;
        case engine::KeyCode::Secondary:
            tapButton(lightButton_);
            break;
        case engine::KeyCode::Pause:
            tapButton(pauseButton_);
            break;
        default:
            break;
    }
}

void GameUI::onKeyReleased(engine::KeyCode key) {
    // Back acts on release because the pause panel also closes on its release. Opened on the
    // press, the panel would be closed again as the same key came up.
    if (key == engine::KeyCode::Back) {
        tapButton(pauseButton_);
    }
}

void GameUI::tapButton(const engine::MenuItem* button) {
    // The dispatcher works in world coordinates, so the middle of the button is converted from the
    // button's own space.
    const engine::Vec2 centre = button->convertToWorldSpace(
        {button->contentSize().width / 2.0f, button->contentSize().height / 2.0f});
    engine::EventDispatcher& input = engine::Director::instance().eventDispatcher();
    // Both halves use one id and one point, so they count as a single tap that starts and ends on
    // the button.
    input.touchBegan(kKeyTapTouch, centre);
    input.touchEnded(kKeyTapTouch, centre);
}

void GameUI::gamePause(engine::MenuItem*) {
    if (PauseUI* panel = PauseUI::create(); panel != nullptr && parent() != nullptr) {
        parent()->addChild(panel, 10);
    }
    // PauseUI::gameContinue() is the counterpart that resumes the engine.
    engine::Director::instance().pause();
}

void GameUI::gameBoom(engine::MenuItem*) {
    if (Common::getCountForKey("boom") <= 0) {
        return;
    }
    Common::playEffect("skillboom.ogg");
    mediator()->addHeroBullet(BigBoom::BigBoomInit());
    updateGold(-1, 0);
}

void GameUI::gameLight(engine::MenuItem*) {
    if (Common::getCountForKey("light") <= 0) {
        return;
    }
    Common::playEffect("skillplane.ogg");
    // One charge launches a rocket from each pod, and is spent once after the loop.
    for (int i = 0; i < HeroRocket::kPods; ++i) {
        mediator()->addHeroBullet(HeroRocket::HRocketInit(i));
    }
    updateGold(-1, 1);
}

void GameUI::gameBullet(engine::MenuItem*) {
    if (HeroPlane* hero = mediator()->getHeroPlane()) {
        hero->upDateBullet(0, 0);
    }
}
