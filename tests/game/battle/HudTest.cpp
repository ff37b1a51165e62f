/*
 * Hurts the hero by measured amounts and checks what the player is then shown: hit points and bar,
 * the low-health warning, the death with its game-over panel, and the shot-level display. The
 * tests enter a battle with enterQuiet, act through hero() or ui(), and read the result from the
 * HUD or from nodes that `headless` finds in the scene. Armour scales a hit before it reaches the
 * hit points, so tests that need an exact value divide by that scale first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/battle/entity/Explosion.h"
#include "Classes/battle/overlays/OverUI.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/HostBridge.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ProgressTimer.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

// Records each host call as method and signature run together, such as "shake()V". Returning true
// reports the call as handled, and the test then expects no "nothave" log line.
class ShakingHost : public engine::HostBridge {
public:
    bool callStaticVoidMethod(const std::string& method, const std::string& signature) override {
        calls.push_back(method + signature);
        return true;
    }
    std::vector<std::string> calls;
};

int effectsPlayed(const std::string& file) {
    const auto& recent = engine::AudioEngine::instance().recentEffects();
    return static_cast<int>(std::count(recent.begin(), recent.end(), file));
}

// The damage that leaves the hero exactly `hp` hit points from full, through the armour.
float damageTo(float hp) {
    // Undoes the armour scale. At armour 0 a hit costs 90 % of its size, so leaving 21 takes 79 /
    // 0.9, about 87.8. It counts down from 100, so it holds only for the first hit on an unhurt
    // hero.
    return (100.0f - hp) / ui().hurtScale();
}

TEST_F(BattleTest, ArmourScalesEveryHit) {
    struct Case {
        int armour;
        float cost;  // Of a hit of 10.
    };
    // The rows follow 0.9 - 0.07 per armour level: level 5 gives 0.55, so a hit of 10 costs 5.5,
    // and level 9 gives 0.27.
    for (const Case& c : {Case{0, 9.0f}, Case{5, 5.5f}, Case{9, 2.7f}}) {
        SCOPED_TRACE(c.armour);
        resetGame();
        Common::setIntegerForKey("Hplv", c.armour, true);
        ASSERT_NE(enterQuiet(), nullptr);
        hero().hurt(10.0f);
        EXPECT_NEAR(ui().getHp(), 100.0f - c.cost, 1e-4f);
        EXPECT_NEAR(ui().hpBar()->percentage(), 100.0f - c.cost, 1e-4f);
    }
}

TEST_F(BattleTest, TheLowHealthWarningComesOncePerBattle) {
    Common::setPlayMusic(1, true);
    ASSERT_NE(enterQuiet(), nullptr);
    engine::AudioEngine::instance().clearRecentEffects();
    // One point above the threshold, to show that 21 stays quiet and 20 already warns.
    hero().hurt(damageTo(21.0f));
    EXPECT_FALSE(ui().isBreakShown());
    ui().hurt(1.0f / ui().hurtScale());  // To 20 exactly.
    ASSERT_FLOAT_EQ(ui().getHp(), 20.0f);
    EXPECT_TRUE(ui().isBreakShown());
    ASSERT_NE(ui().breakSprite(), nullptr);
    EXPECT_EQ(ui().breakSprite()->parent(), mediator().getPlayScene());
    EXPECT_EQ(ui().breakSprite()->position(), engine::Vec2(240.0f, 400.0f));
    EXPECT_EQ(effectsPlayed("break.ogg"), 1);
    EXPECT_EQ(headless.countLogLines("nothave"), 1u) << "no host to shake";

    hero().hurt(2.0f);
    hero().hurt(2.0f);
    EXPECT_EQ(effectsPlayed("break.ogg"), 1);
    EXPECT_EQ(headless.countLogLines("nothave"), 1u);
    EXPECT_EQ(headless
                  .findAll([](const engine::Node& node) {
                      const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
                      // Without the null check, a sprite that has no texture would match whenever
                      // the lookup below found none either.
                      return sprite != nullptr && sprite->texture() != nullptr &&
                             sprite->texture() ==
                                 engine::TextureCache::instance().textureForKey("break.png");
                  })
                  .size(),
              1u);
}

TEST_F(BattleTest, TheLowHealthWarningAsksTheHostToShake) {
    ShakingHost host;
    engine::setHostBridge(&host);
    ASSERT_NE(enterQuiet(), nullptr);
    // A single hit from full to well below 20: the warning must not depend on landing exactly on
    // the threshold.
    hero().hurt(damageTo(10.0f));
    engine::setHostBridge(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"shake()V"}));
    EXPECT_EQ(headless.countLogLines("nothave"), 0u);
}

TEST_F(BattleTest, TheHeroDiesOnceAndTheGameOverPanelShowsItsScore) {
    Play* battle = enterQuiet();
    ASSERT_NE(battle, nullptr);
    GameDate::score = 1234;
    // The score was written straight into the static, so a gain of nothing is used to bring the
    // HUD's label up to date.
    ui().addGold(0);
    hero().hurt(damageTo(0.0f));
    EXPECT_FLOAT_EQ(ui().getHp(), 0.0f);
    EXPECT_TRUE(ui().isHeroDying());
    EXPECT_FALSE(hero().isVisible());
    EXPECT_FALSE(hero().muzzleFlash()->isVisible());
    hero().hurt(500.0f);  // A second lethal hit during the death.
    EXPECT_FLOAT_EQ(ui().getHp(), 0.0f);
    EXPECT_FLOAT_EQ(ui().hpBar()->percentage(), 0.0f);
    EXPECT_EQ(headless.findAllOf<Explosion>().size(), 1u);

    // Brackets the delay: no panel 0.95 s after the death, one panel by 1.05 s.
    headless.advance(0.95f);
    EXPECT_EQ(headless.findFirst<OverUI>(), nullptr);
    headless.advance(0.1f);
    const std::vector<OverUI*> panels = headless.findAllOf<OverUI>();
    ASSERT_EQ(panels.size(), 1u) << "one death, one panel";
    EXPECT_EQ(panels[0]->parent(), battle);
    EXPECT_EQ(panels[0]->localZOrder(), 10);
    EXPECT_TRUE(engine::Director::instance().isPaused());
    EXPECT_TRUE(GameDate::isPause);
    EXPECT_FALSE(ui().isHeroDying());
    const engine::LabelAtlas* score = nullptr;
    for (engine::Node* child : panels[0]->children()) {
        score = score != nullptr ? score : dynamic_cast<const engine::LabelAtlas*>(child);
    }
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->string(), ui().scoreLabel()->string());
    EXPECT_EQ(score->string(), "1234");

    // Leaving runs one more battle frame before the next scene: a hit there is not a new death.
    const std::size_t blasts = headless.findAllOf<Explosion>().size();
    hero().hurt(500.0f);
    EXPECT_FALSE(ui().isHeroDying());
    EXPECT_EQ(headless.findAllOf<Explosion>().size(), blasts);
}

TEST_F(BattleTest, TheShotLevelShowsAsPipsOrTheTypesIcon) {
    ASSERT_NE(enterQuiet(), nullptr);
    // The first argument is the count, shown as pips when the second, the type, is 0; another type
    // shows its icon.
    ui().setMaxCount(4, 0);
    const std::vector<engine::Node*> pips = ui().fireBarNode()->children();
    ASSERT_EQ(pips.size(), 4u);
    EXPECT_EQ(pips[3]->position(), engine::Vec2(220.0f + 14.0f * 3.0f, 778.5f));
    ui().setMaxCount(4, 0);
    // Compares node pointers, so replacing the pips with four equal ones would fail too.
    EXPECT_EQ(ui().fireBarNode()->children(), pips) << "the same count leaves the pips alone";
    ui().setMaxCount(0, 3);
    EXPECT_EQ(ui().fireTypeSprite()->displayFrame(),
              engine::SpriteFrameCache::instance().spriteFrameByName("game_b_3.png"));
    EXPECT_EQ(ui().fireBarNode()->childCount(), 4u);
}

}  // namespace
}  // namespace battletest
