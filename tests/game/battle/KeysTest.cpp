// The battle played with keys (the desktop's keyboard and gamepad, the phone's back key).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/battle/hero/BigBoom.h"
#include "Classes/battle/hero/HeroRocket.h"
#include "Classes/battle/overlays/OverUI.h"
#include "Classes/battle/overlays/PauseUI.h"
#include "Classes/battle/overlays/ReadyGo.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::KeyCode;
using engine::Vec2;

// Holds the keys for `steps` steps, then lets go of them.
void hold(harness::Headless& headless, const std::vector<KeyCode>& keys, int steps) {
    engine::EventDispatcher& input = engine::Director::instance().eventDispatcher();
    for (KeyCode key : keys) {
        input.keyPressed(key);
    }
    headless.step(steps);
    for (KeyCode key : keys) {
        input.keyReleased(key);
    }
    headless.step();
}

TEST_F(BattleTest, HeldDirectionsFlyThePlaneAtASteadySpeedKeptOnTheScreen) {
    const float diagonal = 8.0f * std::sqrt(0.5f) * 10.0f;
    const struct {
        std::vector<KeyCode> keys;
        int steps;
        Vec2 expected;
    } cases[] = {
        {{KeyCode::Right}, 10, {320.0f, 150.0f}},
        {{KeyCode::Up}, 10, {240.0f, 230.0f}},
        {{KeyCode::Left, KeyCode::Up}, 10, {240.0f - diagonal, 150.0f + diagonal}},
        {{KeyCode::Left, KeyCode::Right}, 10, {240.0f, 150.0f}},
        // Held long: x stops at the edge as a drag does, y at the screen's edge.
        {{KeyCode::Right, KeyCode::Down}, 200, {480.0f, 0.0f}},
        {{KeyCode::Up}, 200, {240.0f, 800.0f}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(enterStill(), nullptr);
        SCOPED_TRACE(c.steps);
        hero().addProtect();  // The waves' planes must not end the flight.
        hold(headless, c.keys, c.steps);
        EXPECT_NEAR(hero().position().x, c.expected.x, 0.01f);
        EXPECT_NEAR(hero().position().y, c.expected.y, 0.01f);
        EXPECT_EQ(hero().muzzleFlash()->position(), hero().position() + Vec2(0.0f, 10.0f));
    }

    // A frozen battle (ready-go) and a paused one (the pause panel) do not fly.
    ASSERT_NE(enterBattle(headless, 1), nullptr);
    hold(headless, {KeyCode::Right}, 10);
    EXPECT_EQ(hero().position(), Vec2(240.0f, 150.0f));
    releaseBattle(headless);
    headless.pressKey(KeyCode::Pause);
    headless.step();
    ASSERT_NE(headless.findFirst<PauseUI>(), nullptr);
    hold(headless, {KeyCode::Right}, 10);
    EXPECT_EQ(hero().position(), Vec2(240.0f, 150.0f));
}

TEST_F(BattleTest, TheActionKeysTapTheSkillButtonsWithTheirRulesAndCharges) {
    Common::setIntegerForKey("boom", 1, true);
    Common::setIntegerForKey("light", 1, true);
    ASSERT_NE(enterQuiet(), nullptr);
    for (int press = 0; press < 2; ++press) {
        headless.pressKey(KeyCode::Primary);
        headless.releaseKey(KeyCode::Primary);
        headless.pressKey(KeyCode::Secondary);
        headless.releaseKey(KeyCode::Secondary);
    }
    EXPECT_EQ(heroFireOf<BigBoom>(), 1) << "one charge, one bomb";
    EXPECT_EQ(heroFireOf<HeroRocket>(), HeroRocket::kPods);
    EXPECT_EQ(Common::getIntegerForKey("boom"), 0);
    EXPECT_EQ(Common::getIntegerForKey("light"), 0);
    EXPECT_EQ(ui().boomLabel()->string(), "0");
    EXPECT_EQ(ui().lightLabel()->string(), "0");

    // Under the pause panel the keys reach nothing.
    Common::setIntegerForKey("boom", 2, true);
    headless.pressKey(KeyCode::Pause);
    headless.step();
    ASSERT_NE(headless.findFirst<PauseUI>(), nullptr);
    headless.pressKey(KeyCode::Primary);
    headless.step();
    EXPECT_EQ(Common::getIntegerForKey("boom"), 2);
    headless.pressKey(KeyCode::Pause);
    EXPECT_EQ(headless.findFirst<PauseUI>(), nullptr) << "pause again continues";
    EXPECT_FALSE(engine::Director::instance().isPaused());
}

TEST_F(BattleTest, BackOpensThePausePanelAndContinuesFromItWhereNothingCoversTheHud) {
    // Ready-go lies over the HUD and takes the tap, as it takes a finger's.
    ASSERT_NE(enterBattle(headless, 1), nullptr);
    ASSERT_NE(headless.findFirst<ReadyGo>(), nullptr);
    headless.releaseKey(KeyCode::Back);
    headless.step();
    EXPECT_EQ(headless.findFirst<PauseUI>(), nullptr);
    releaseBattle(headless);

    headless.releaseKey(KeyCode::Back);
    headless.step();
    ASSERT_NE(headless.findFirst<PauseUI>(), nullptr);
    EXPECT_TRUE(engine::Director::instance().isPaused());
    headless.releaseKey(KeyCode::Back);
    headless.step(5);
    EXPECT_EQ(headless.findFirst<PauseUI>(), nullptr) << "continued, and not opened again";
    EXPECT_FALSE(engine::Director::instance().isPaused());

    // The game-over panel has no way back into the battle.
    ui().hurt(1000.0f);
    headless.advance(1.1f);
    ASSERT_NE(headless.findFirst<OverUI>(), nullptr);
    headless.releaseKey(KeyCode::Back);
    headless.step();
    EXPECT_EQ(headless.findFirst<PauseUI>(), nullptr);
    EXPECT_NE(headless.findFirst<OverUI>(), nullptr);
}

}  // namespace
}  // namespace battletest
