/*
 * Plays through the pause and game-over panels by touch and checks both what they hold back and
 * where their buttons lead. A panel pauses the Director and takes the touches meant for the battle
 * below; continuing resumes play from the same positions, while the other buttons change the
 * scene. Scene changes take several frames, so the tests step until the wanted scene appears. A
 * loss is made with one huge hit, followed by 1.1 s for the death to finish and the panel to open.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/LoadingScene.h"
#include "Classes/battle/overlays/OverUI.h"
#include "Classes/battle/overlays/PauseUI.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/menus/StartScene.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// Touch points on the 480 by 800 screen. They must lie on the buttons of the HUD and the panels,
// so a button moved in the layout has to be moved here too.
constexpr Vec2 kPauseButton{35.0f, 765.0f};
constexpr Vec2 kContinue{240.0f, 540.0f};
constexpr Vec2 kToMenu{240.0f, 330.0f};
constexpr Vec2 kRetry{340.0f, 290.0f};
constexpr Vec2 kOverToMenu{140.0f, 290.0f};

// Steps until the running scene holds a T (the transition takes a few frames).
template <class T>
T* stepUntilShown(harness::Headless& headless) {
    // Looks before each step, so a T that is already there costs no frame. After 60 steps without
    // one it gives null, which the callers catch with an ASSERT instead of looping forever.
    for (int i = 0; i < 60; ++i) {
        if (T* found = headless.findFirst<T>()) {
            return found;
        }
        headless.step();
    }
    return nullptr;
}

TEST_F(BattleTest, ABattleBackFromTheBackgroundWaitsUnderThePausePanelForContinue) {
    ASSERT_NE(enterQuiet(), nullptr);
    AppDelegate application;
    Target* mover = Target::create({100.0f, 400.0f}, {10.0f, 10.0f});
    // Two points to the right per tick, which makes the distance travelled a count of the ticks
    // that ran.
    mover->setStep({2.0f, 0.0f}, false);
    mediator().addESprite(mover, 0);
    headless.step(5);

    application.applicationDidEnterBackground();
    headless.step(30);  // Nothing runs while away.
    const Vec2 awayAt = mover->position();
    application.applicationWillEnterForeground();
    ASSERT_EQ(headless.findAllOf<PauseUI>().size(), 1u);
    EXPECT_TRUE(engine::Director::instance().isPaused());
    headless.step(60);
    EXPECT_EQ(mover->position(), awayAt) << "play waits for the player";
    // Creates the folder, relative to the working directory, for the picture that is captured
    // next; an existing folder is no error.
    std::filesystem::create_directories("panel-frames");
    EXPECT_TRUE(headless.captureFrame("panel-frames/back-from-background.png"));

    // Away and back again under the open panel: still one panel.
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_EQ(headless.findAllOf<PauseUI>().size(), 1u);

    headless.tap(kContinue);
    EXPECT_EQ(headless.findFirst<PauseUI>(), nullptr);
    headless.step(10);
    // The tap lifts in a step that runs, then ten more.
    EXPECT_EQ(mover->position().x, awayAt.x + 2.0f * 11.0f);

    // Away from the start menu, nothing opens.
    headless.run(StartScene::scene());
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    headless.step();
    EXPECT_EQ(headless.findFirst<PauseUI>(), nullptr);
    EXPECT_FALSE(engine::Director::instance().isPaused());
}

TEST_F(BattleTest, PauseFreezesTheBattleUntilContinueResumesItExactly) {
    Common::setPlayMusic(0, true);
    ASSERT_NE(enterQuiet(), nullptr);
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // Checked first because the paused and playing states below mean something only if the
    // battle's music was started.
    ASSERT_EQ(audio.currentMusic(), "game_bgm.ogg");
    Target* mover = Target::create({100.0f, 400.0f}, {10.0f, 10.0f});
    mover->setStep({2.0f, 0.0f}, false);
    mediator().addESprite(mover, 0);

    headless.tap(kPauseButton);
    ASSERT_NE(headless.findFirst<PauseUI>(), nullptr);
    EXPECT_TRUE(engine::Director::instance().isPaused());
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Paused);
    const Vec2 frozenAt = mover->position();
    const Vec2 heroAt = hero().position();

    // Nothing below the panel takes a touch: not the field, not the HUD's buttons.
    headless.drag({{100.0f, 100.0f}, {200.0f, 200.0f}});
    // The bomb count read below must still be 3: this tap has spent no charge.
    headless.tap({50.0f, 50.0f});
    headless.step(30);
    EXPECT_EQ(hero().position(), heroAt);
    EXPECT_EQ(mover->position(), frozenAt);
    EXPECT_EQ(Common::getIntegerForKey("boom"), 3);

    headless.touchDown(kContinue);
    headless.touchUp(kContinue);  // The panel goes in this step's input: the battle runs on.
    EXPECT_EQ(headless.findFirst<PauseUI>(), nullptr);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Playing);
    EXPECT_EQ(mover->position(), frozenAt + Vec2(2.0f, 0.0f));
    // The panel's sprite sheet leaves the cache together with the panel.
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded("pause.plist"));
}

TEST_F(BattleTest, ThePausePanelLeadsBackToTheStartMenu) {
    GameDate::score = 300;
    // Starts at stage 4 with a score of 300, so that the return to stage 1 and score 0 is a
    // visible change.
    ASSERT_NE(enterQuiet(4), nullptr);
    headless.tap(kPauseButton);
    headless.tap(kToMenu);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    ASSERT_NE(stepUntilShown<StartScene>(headless), nullptr);
    EXPECT_EQ(GameDate::load, -1);
    EXPECT_EQ(GameDate::fStar, 1);
    EXPECT_EQ(GameDate::score, 0);
    EXPECT_TRUE(mediator().heroFire().empty());
}

TEST_F(BattleTest, RetryAfterALostBattleStartsAgainAtStageOne) {
    // Stage 7 belongs to tier 2. A retry that kept the old stage would therefore fail both the
    // stage check and the tier check.
    ASSERT_NE(enterQuiet(7), nullptr);
    hero().hurt(1000.0f);
    headless.advance(1.1f);
    ASSERT_NE(headless.findFirst<OverUI>(), nullptr);
    // The panel swallows what its buttons do not take.
    const Vec2 heroAt = hero().position();
    headless.drag({{100.0f, 100.0f}, {200.0f, 200.0f}});
    EXPECT_EQ(hero().position(), heroAt);

    headless.tap(kRetry);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    ASSERT_NE(stepUntilShown<LoadingScene>(headless), nullptr);
    Play* next = stepUntilShown<Play>(headless);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(GameDate::fStar, 1);
    EXPECT_EQ(mediator().tier(), 1);
    EXPECT_TRUE(GameDate::isPause) << "the new battle waits for its ready-go";
    EXPECT_FLOAT_EQ(ui().getHp(), 100.0f);
}

TEST_F(BattleTest, ThreeLossesOfTheFirstBattleBringTheOptionsHintOnceOnTheGameOverPanel) {
    // Plays one battle to its loss and tells whether the panel carried the hint. The stage is set
    // by hand after entry: stages 2 and 3 are reached within the battle that began at 1, so that
    // battle is the one entered.
    const auto lose = [this](int stage) {
        engine::Director::instance().resume();  // The last panel left it paused.
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda
        // returning bool does not allow.
        EXPECT_NE(enterQuiet(stage <= 3 ? 1 : stage), nullptr);
        GameDate::fStar = stage;  // Lost at this stage.
        hero().hurt(1000.0f);
        headless.advance(1.1f);
        auto* over = headless.findFirst<OverUI>();
        const bool told = over != nullptr && over->optionsHint() != nullptr;
        return told;
    };
    // The loss at stage 7 leaves the count at 0, so the hint is due at the third of the losses
    // that follow, not the second.
    EXPECT_FALSE(lose(7)) << "a later battle does not count";
    EXPECT_FALSE(lose(1));
    EXPECT_FALSE(lose(2));
    EXPECT_TRUE(lose(3));
    EXPECT_EQ(headless.findFirst<OverUI>()->optionsHint()->string(),
              "Options on the start menu can make battles easier");
    std::filesystem::create_directories("panel-frames");
    EXPECT_TRUE(headless.captureFrame("panel-frames/game-over-options-hint.png"));
    // The buttons stay as they are.
    headless.tap(kRetry);
    ASSERT_NE(stepUntilShown<Play>(headless), nullptr);
    // A fourth early loss shows no hint, and the stored count stays at 3 instead of growing.
    EXPECT_FALSE(lose(1)) << "told once";
    EXPECT_EQ(Common::getIntegerForKey(OverUI::kFirstLossesKey), 3);
}

TEST_F(BattleTest, TheGameOverPanelLeadsBackToTheStartMenu) {
    ASSERT_NE(enterQuiet(), nullptr);
    hero().hurt(1000.0f);
    headless.advance(1.1f);
    headless.tap(kOverToMenu);
    ASSERT_NE(stepUntilShown<StartScene>(headless), nullptr);
    // The pause flag is static and outlives the battle, so leaving has to clear it.
    EXPECT_FALSE(GameDate::isPause);
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded("overui.plist"));
}

}  // namespace
}  // namespace battletest
