/*
 * Runs battles frame by frame and checks what surrounds the fight: the opening freeze, touches
 * during it, the music, the scrolling background and clouds, and the change of stage. Places and
 * times are exact, at 60 steps to a second, so steps spent inside touch helpers count as well. Two
 * shared flags steer the motion: isPause stops background and clouds, while isBossTime lets the
 * background run on to its next loop point and leaves the clouds moving. changeBg is called twice
 * per change, first to start the race to the next stage and then to end the phase after the boss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "Classes/battle/MoveLayer.h"
#include "Classes/battle/overlays/ReadyGo.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/tools/AssetCatalog.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// The tests read null as an image that is no longer held.
engine::Texture* cached(const std::string& image) {
    return engine::TextureCache::instance().textureForKey(image);
}

// Valid only after a battle has been entered, since it goes through the mediator's play scene.
MoveLayer& scenery() {
    return *mediator().getPlayScene()->getMoveLayer();
}

TEST_F(BattleTest, TheBattleStartsFrozenAndReadyGoReleasesItAfterTwoAndAQuarterSeconds) {
    Play* battle = enterBattle(headless, 1);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(GameDate::isPause);
    ReadyGo* overlay = headless.findFirst<ReadyGo>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parent(), &ui());
    // From back to front: scenery 0, hero 4, UI 5. The overlay is a child of the UI and so lies
    // above the hero.
    EXPECT_EQ(battle->getMoveLayer()->localZOrder(), 0);
    EXPECT_EQ(ui().localZOrder(), 5);
    EXPECT_EQ(hero().localZOrder(), 4);

    // The overlay takes every touch: the plane stays, the bomb button is not pressed.
    headless.drag({{100.0f, 100.0f}, {200.0f, 300.0f}});
    headless.tap({50.0f, 50.0f});
    EXPECT_EQ(hero().position(), Vec2(240.0f, 150.0f));
    EXPECT_EQ(Common::getIntegerForKey("boom"), 3);

    // Nothing moves meanwhile and the hero holds its fire.
    const float backgroundAt = scenery().backgroundA()->positionY();
    // 2.25 s are 135 frames. Six have run and one is kept for the step below, which leaves 128
    // here; the overlay must still stand after frame 134 and be gone after 135.
    headless.advance(2.25f - 1.0f / 60.0f - 6.0f / 60.0f);  // The first frame and the taps ran.
    EXPECT_NE(headless.findFirst<ReadyGo>(), nullptr);
    EXPECT_TRUE(overlay->isGoShown());
    EXPECT_TRUE(GameDate::isPause);
    EXPECT_TRUE(mediator().heroFire().empty());
    EXPECT_FLOAT_EQ(scenery().backgroundA()->positionY(), backgroundAt);
    headless.step();
    EXPECT_EQ(headless.findFirst<ReadyGo>(), nullptr);
    EXPECT_FALSE(GameDate::isPause);
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded("ui.plist"));
    headless.advance(0.2f);
    EXPECT_FALSE(mediator().heroFire().empty()) << "the first volley";
}

// Tried as a new player does: a finger on the plane while READY shows, then a drag.
TEST_F(BattleTest, AFingerPutDownDuringReadyGoSteersAsSoonAsGoHasGone) {
    ASSERT_NE(enterBattle(headless, 1), nullptr);
    headless.touchDown({240.0f, 150.0f});
    headless.touchMove({260.0f, 200.0f});
    headless.step(2);
    EXPECT_EQ(hero().position(), Vec2(240.0f, 150.0f)) << "still held by the overlay";
    while (headless.findFirst<ReadyGo>() != nullptr) {
        headless.step();
    }
    headless.touchMove({300.0f, 260.0f});
    headless.step();
    // The last move under the overlay ended at (260, 200), so this one counts as (+40, +60) and
    // takes the plane from (240, 150) to (280, 210). Counted from where the finger first went
    // down, it would end at (300, 260).
    EXPECT_EQ(hero().position(), Vec2(280.0f, 210.0f)) << "steered from where the finger was";
    headless.touchUp({300.0f, 260.0f});
    headless.step();

    // A finger lifted during the overlay leaves nothing behind: the next one steers as usual.
    resetGame();
    ASSERT_NE(enterBattle(headless, 1), nullptr);
    headless.tap({240.0f, 150.0f});
    releaseBattle(headless);
    headless.drag({{100.0f, 300.0f}, {120.0f, 330.0f}});
    // Steering is relative: the finger starts away from the plane, and its path of (+20, +30) is
    // added to (240, 150).
    EXPECT_EQ(hero().position(), Vec2(260.0f, 180.0f));
}

TEST_F(BattleTest, BattleMusicFollowsTheSwitch) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        resetGame();
        // Music left from the round before would hide the result: silence must come from the
        // switch, and a playing track from this battle's start.
        audio.stopBackgroundMusic(true);
        Common::setPlayMusic(0, on);
        ASSERT_NE(enterLive(), nullptr);
        EXPECT_EQ(audio.currentMusic(), on ? "game_bgm.ogg" : "");
    }
}

TEST_F(BattleTest, TheSceneryScrollsUnderCloudsAndStandsStillWhenFrozen) {
    ASSERT_NE(enterQuiet(), nullptr);
    MoveLayer& layer = scenery();
    const float a = layer.backgroundA()->positionY();
    const float cloud = layer.cloud(0)->positionY();
    headless.step();
    EXPECT_FLOAT_EQ(layer.backgroundA()->positionY(), a - 1.25f);
    // The second copy rides 799 points above the first, so both must move by the same 1.25 in a
    // frame.
    EXPECT_FLOAT_EQ(layer.backgroundB()->positionY(), a - 1.25f + 799.0f);
    // Clouds move a quarter faster than the background: 1.25 x 1.25 = 1.5625.
    EXPECT_FLOAT_EQ(layer.cloud(0)->positionY(), cloud - 1.5625f);

    GameDate::isPause = true;
    headless.step(10);
    EXPECT_FLOAT_EQ(layer.backgroundA()->positionY(), a - 1.25f);
    EXPECT_FLOAT_EQ(layer.cloud(0)->positionY(), cloud - 1.5625f);
    GameDate::isPause = false;

    // Over many loops the copies meet at 799 points and the tiles stay 474 apart from the
    // lowest up; the one just moved to the top may stand up to a frame's step further off.
    for (int frame = 0; frame < 2000; ++frame) {
        headless.step();
        const float bottom = layer.backgroundA()->positionY();
        ASSERT_LE(bottom, 0.0f);
        ASSERT_GT(bottom, -800.0f);
        std::array<float, 3> tiles{};
        for (int i = 0; i < 3; ++i) {
            tiles[i] = layer.cloud(i)->positionY();
        }
        // The tiles take turns at the top, so their index says nothing about their order; the gaps
        // can be checked only after sorting by height.
        std::sort(tiles.begin(), tiles.end());
        ASSERT_GT(tiles[0], -474.0f - 1.6f) << frame;
        ASSERT_LE(tiles[0], 0.0f) << frame;
        ASSERT_FLOAT_EQ(tiles[1] - tiles[0], 474.0f) << frame;
        ASSERT_GE(tiles[2] - tiles[1], 474.0f) << frame;
        ASSERT_LT(tiles[2] - tiles[1], 474.0f + 1.5625f) << frame;
    }
}

TEST_F(BattleTest, DuringABossTheSceneryComesToRestAtItsNextLoopPoint) {
    ASSERT_NE(enterQuiet(), nullptr);
    MoveLayer& layer = scenery();
    GameDate::isBossTime = true;
    // 640 frames at 1.25 cover 800 points, a full loop. 11 s are 660 frames, so the background has
    // to be at rest at 0 by the end, wherever it started.
    headless.advance(11.0f);  // Past a loop point (640 frames).
    EXPECT_FALSE(layer.isScrolling());
    EXPECT_FLOAT_EQ(layer.backgroundA()->positionY(), 0.0f);
    const float cloud = layer.cloud(0)->positionY();
    headless.step();
    EXPECT_FLOAT_EQ(layer.backgroundA()->positionY(), 0.0f);
    EXPECT_NE(layer.cloud(0)->positionY(), cloud) << "the clouds go on";
}

TEST_F(BattleTest, TwoStageChangesRaceInTheNextImagesAndFreeTheOldOnes) {
    Common::setPlayMusic(0, true);
    Play* battle = enterQuiet(4);
    ASSERT_NE(battle, nullptr);
    MoveLayer& layer = scenery();
    // Taken once, after the battle has loaded, and compared after each change: any image decoded
    // later on demand would raise it.
    const std::uint64_t decoded = engine::TextureCache::instance().imagesDecodedOnCall();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    GameDate::isBossTime = true;  // A boss dies before the scenery came to rest.

    for (int change = 1; change <= 2; ++change) {
        SCOPED_TRACE(change);
        // 4 in the first round and 5 in the second, so the stages go 4 to 5 to 6.
        const int from = 3 + change;
        battle->changeBg();
        EXPECT_EQ(GameDate::fStar, from + 1);
        EXPECT_EQ(layer.stageNumber(), from + 1);
        // Four times the usual 1.25.
        EXPECT_FLOAT_EQ(layer.speed(), 5.0f);
        EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Stopped);
        EXPECT_EQ(layer.backgroundB()->texture(), cached(AssetCatalog::stageBackground(from + 1)));
        ASSERT_NE(layer.changeCloud(), nullptr);
        EXPECT_EQ(layer.changeCloud()->parent(), battle);
        EXPECT_EQ(layer.changeCloud()->localZOrder(), 5);
        EXPECT_EQ(layer.changeCloud()->position(), Vec2(240.0f, 750.0f));

        // The race lasts 187 steps, and this stops one short of its end. At 5 points a frame, 186
        // steps cover 930 points, more than a whole loop of 800, so a loop point is met from any
        // start.
        headless.step(186);
        EXPECT_TRUE(layer.isChanging());
        EXPECT_EQ(layer.backgroundA()->texture(), cached(AssetCatalog::stageBackground(from + 1)))
            << "the loop point met during the race brings the new image to both copies";
        headless.step();
        EXPECT_FALSE(layer.isChanging());
        EXPECT_TRUE(layer.isScrolling());
        EXPECT_EQ(layer.changeCloud(), nullptr);
        // The old background may go only now that neither copy shows it.
        EXPECT_EQ(cached(AssetCatalog::stageBackground(from)), nullptr);
        EXPECT_NE(cached("cloud.png"), nullptr) << "kept for the next change";
        EXPECT_EQ(engine::TextureCache::instance().imagesDecodedOnCall(), decoded);
        EXPECT_EQ(audio.currentMusic(), "game_bgm.ogg");

        // The second call brings the usual speed back and must not move the stage on again.
        battle->changeBg();  // The end of the after-boss phase.
        EXPECT_FLOAT_EQ(layer.speed(), 1.25f);
        EXPECT_EQ(GameDate::fStar, from + 1);
    }
    GameDate::isBossTime = false;
    // 720 frames are more than a loop of 640, so a loop point is passed; with isBossTime off the
    // scenery must not stop there.
    headless.advance(12.0f);
    EXPECT_TRUE(layer.isScrolling());
    EXPECT_EQ(GameDate::fStar, 6);
}

}  // namespace
}  // namespace battletest
