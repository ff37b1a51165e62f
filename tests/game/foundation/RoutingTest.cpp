/*
 * These tests follow the game from one screen to the next through the transition layer. A screen
 * leaves with a route code; the loading scene shows its picture, frees the old screen's art after
 * 0.1 s and then builds the target, with GameDate::fStar telling which stage a battle begins at.
 * The cases check which screen appears, what happens to stage, score and gold, and which textures
 * and frames are gone. Because run data, caches and the mediator are global, the fixture resets
 * what a battle leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/app/LoadingScene.h"
#include "Classes/battle/Mediator.h"
#include "Classes/battle/MoveLayer.h"
#include "Classes/battle/Play.h"
#include "Classes/battle/bosses/BossRoster.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/overlays/GameUI.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Route.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/StartScene.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/finger.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "tests/game/support/GameTest.h"

namespace {

Mediator& mediator() {
    return *Singleton<Mediator>::getInstance();
}

bool hasTexture(const std::string& name) {
    return engine::TextureCache::instance().textureForKey(name) != nullptr;
}

bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::instance().spriteFrameByName(name) != nullptr;
}

class Routing : public gametest::GameTest {
protected:
    // The guide flag is written after the first-run values so that it stands whatever those put in
    // the store.
    Routing() {
        StartScene::writeFirstRunValues();
        Common::setBoolForKey("isGuide", true);  // No tutorial in these battles.
    }
    // Mediator and GameDate outlive the test, so enemies and run values are cleared here before
    // the next test begins.
    ~Routing() override {
        mediator().freeCCArray();
        GameDate::init();
    }

    // Leaves the running screen with a route code, as a screen does; the transition layer once
    // it runs.
    LoadingScene* leave(int code) {
        // The result can be null, so tests that use the layer check it or know that it stays.
        show(Route::transitionTo(code));
        return headless.findFirst<LoadingScene>();
    }
    // Steps until the transition has built its target (at most a second).
    bool routed() {
        for (int i = 0; i < 60 && headless.findFirst<LoadingScene>() != nullptr; ++i) {
            headless.step();
        }
        // True only says that the transition is gone, not what replaced it, so callers still look
        // for the screen they expect.
        return headless.findFirst<LoadingScene>() == nullptr;
    }
    Play* enterBattle(int stage) {
        // The stage has to be set before leaving, because the battle begins at whatever fStar
        // holds when it is built.
        GameDate::fStar = stage;
        leave(1);
        return routed() ? headless.findFirst<Play>() : nullptr;
    }
};

TEST_F(Routing, BattlesBeginAtTheirStageWithTheirEnemySheet) {
    struct Case {
        int stage;
        int tier;
    };
    // The tier picks the enemy sheet, and stages 4 and 7 share tier 2. Once the battle is built,
    // load is back at -1, so no route code is left pending.
    for (const Case c : {Case{1, 1}, Case{4, 2}, Case{7, 2}, Case{10, 3}}) {
        ASSERT_NE(enterBattle(c.stage), nullptr) << c.stage;
        EXPECT_EQ(GameDate::load, -1);
        EXPECT_EQ(GameDate::fStar, c.stage);
        EXPECT_EQ(mediator().tier(), c.tier) << c.stage;
        EXPECT_TRUE(hasFrame("enemy_" + std::to_string(c.tier) + "_0.png")) << c.stage;
    }
}

TEST_F(Routing, AScreenLeavingBeforeTheAppHandedItsTransitionStaysAndSaysWhy) {
    // With no transition registered, the code is still noted in GameDate::load, but the null
    // result means there is no scene to change to and the current one stays.
    Route::setTransition(nullptr);
    EXPECT_EQ(Route::transitionTo(Route::kBattleToMenu), nullptr);
    EXPECT_EQ(GameDate::load, Route::kBattleToMenu);
    EXPECT_EQ(headless.countLogLines("no transition scene to leave by (route 2)"), 1u);
}

TEST_F(Routing, TheTransitionShowsItsImageThenFreesTheShopAndStartsTheBattle) {
    // The shop's animations are loaded by hand, so that itempanel.png is there to be freed without
    // opening the shop.
    Singleton<AnimatePacker>::getInstance()->loadAnimations("shop.xml", true);
    GameDate::fStar = 1;
    LoadingScene* loading = leave(1);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->loadCode(), 1);
    EXPECT_TRUE(emptySprites(*loading).empty());
    EXPECT_TRUE(hasTexture("loading.png"));
    headless.advance(0.05f);
    EXPECT_TRUE(hasFrame("itempanel.png")) << "nothing is freed before 0.1 s";
    // The second half step brings the time to 0.1 s, the moment the old art is released.
    headless.advance(0.05f);
    EXPECT_FALSE(hasFrame("itempanel.png"));
    ASSERT_TRUE(routed());
    EXPECT_NE(headless.findFirst<Play>(), nullptr);
    EXPECT_TRUE(hasTexture("loading.png")) << "kept for the next transition";
}

// The battle's images are decoded on a worker while the transition's picture shows: the step
// that builds the battle only uploads them, whichever way it is entered.
TEST_F(Routing, BattlesAreBuiltFromImagesDecodedBehindThePicture) {
    struct Case {
        int began;  // The stage of the battle left, or 0 for the shop.
        int code;
    };
    engine::TextureCache& textures = engine::TextureCache::instance();
    for (const Case c : {Case{0, 1}, Case{1, 4}, Case{1, 3}, Case{4, 3}, Case{7, 4}}) {
        SCOPED_TRACE(std::to_string(c.began) + " " + std::to_string(c.code));
        GameDate::fStar = 1;
        if (c.began > 0) {
            ASSERT_NE(enterBattle(c.began), nullptr);
            // Two stages further on is a battle left at its third stage, for example 3 after
            // beginning at 1.
            GameDate::fStar = c.began + 2;
        }
        ASSERT_NE(leave(c.code), nullptr);
        // The count is taken after the transition is up, so that what earlier battles decoded does
        // not matter. If it rises before the battle stands, an image was decoded during the step
        // that builds it, which would stall the picture.
        const std::uint64_t decoded = textures.imagesDecodedOnCall();
        ASSERT_TRUE(routed());
        ASSERT_NE(headless.findFirst<Play>(), nullptr);
        EXPECT_EQ(textures.imagesDecodedOnCall(), decoded);
    }
}

TEST_F(Routing, WonAndLostBattlesMoveTheStageOn) {
    struct Case {
        int began;  // The stage the battle began at.
        int left;   // The stage on screen when it was left.
        int code;
        int next;  // The stage of the next battle, or 0 for the start menu.
    };
    // Code 3 is a won battle and goes to the following stage: 9 leads to 10 and 3 to 4, while 12
    // is the last and leads to the menu. Code 4 is a lost one and starts again at stage 1 wherever
    // it was left.
    const std::vector<Case> cases = {
        {7, 9, 3, 10}, {1, 3, 3, 4}, {10, 12, 3, 0}, {4, 5, 4, 1}, {10, 11, 4, 1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(enterBattle(c.began), nullptr);
        // The tier is remembered now because the next battle may set another one, and the names of
        // the sheets to be freed are built from it.
        const int tier = mediator().tier();
        GameDate::fStar = c.left;
        // The stage was changed by hand, so the background that belongs to it is loaded by hand
        // too; otherwise the check that it was freed would prove nothing.
        engine::TextureCache::instance().addImage("bg_" + std::to_string(c.left) + ".jpg");
        // What a boss leaves when it dies: its sheet's image, shown by nothing any more (the
        // next battle, which loads its own bosses' images, never has this one).
        std::string bossImage = BossRoster::sheetFor(c.left);
        bossImage.replace(bossImage.rfind(".plist"), std::string::npos, ".png");
        engine::TextureCache::instance().addImage(bossImage);
        GameDate::isBossTime = true;
        GameDate::score = 4321;
        GameDate::gold = 2468;

        leave(c.code);
        // At 0.1 s the old art is freed, and it is looked for at once, before routed() lets the
        // next battle load sheets that may have the same names.
        headless.advance(0.1f);
        EXPECT_FALSE(hasTexture("bg_" + std::to_string(c.left) + ".jpg")) << c.began;
        EXPECT_FALSE(hasFrame("enemy_" + std::to_string(tier) + "_0.png")) << c.began;
        EXPECT_FALSE(hasTexture("enemy_" + std::to_string(tier) + ".png")) << c.began;
        EXPECT_FALSE(hasTexture(bossImage)) << "one battle's art at a time";
        EXPECT_FALSE(GameDate::isBossTime);
        EXPECT_TRUE(mediator().enemies().empty());
        ASSERT_TRUE(routed()) << c.began;
        EXPECT_EQ(GameDate::load, -1);
        // Only the end of the last stage resets the run. In the other cases the score carries
        // over, even when a lost battle sends the player back to stage 1.
        if (c.next == 0) {
            EXPECT_NE(headless.findFirst<StartScene>(), nullptr) << "after stage 12";
            EXPECT_EQ(GameDate::fStar, 1);
            EXPECT_EQ(GameDate::score, 0);
            EXPECT_EQ(GameDate::gold, 2468) << "reset, then reloaded from the store by the menu";
        } else {
            EXPECT_NE(headless.findFirst<Play>(), nullptr) << c.began;
            EXPECT_EQ(GameDate::fStar, c.next) << c.began;
            EXPECT_EQ(GameDate::score, 4321) << "a run keeps its score";
        }
    }
}

TEST_F(Routing, LeavingABattleForTheMenuResetsTheRunAndFreesItsArt) {
    ASSERT_NE(enterBattle(4), nullptr);
    GameDate::fStar = 6;
    GameDate::score = 99;
    GameDate::enemyNum = 2;
    GameDate::gold = 777;
    // This makes sure the battle's interface animations are loaded, so that the count of 0 further
    // down shows they were freed.
    ASSERT_EQ(Singleton<AnimatePacker>::getInstance()->namesByFile().count("gameui.xml"), 1u);

    leave(2);
    ASSERT_TRUE(routed());
    EXPECT_NE(headless.findFirst<StartScene>(), nullptr);
    EXPECT_EQ(Singleton<AnimatePacker>::getInstance()->namesByFile().count("gameui.xml"), 0u);
    EXPECT_FALSE(hasFrame("enemy_2_0.png"));
    EXPECT_FALSE(hasTexture("bg_6.jpg"));
    EXPECT_EQ(GameDate::fStar, 1);
    EXPECT_EQ(GameDate::score, 0);
    EXPECT_EQ(GameDate::enemyNum, 0);
    // Gold outlasts the reset: it is in the store under "Gold" and in memory again once the menu
    // is up, while stage, score and enemy count start over.
    EXPECT_EQ(GameDate::gold, 777);
    EXPECT_EQ(stored("Gold"), 777);
}

TEST_F(Routing, AnUnknownCodeStaysOnTheLoadingImage) {
    LoadingScene* loading = leave(7);
    headless.advance(1.0f);
    // No target is built for code 7, so after a full second the very same layer is still running
    // and keeps its code.
    EXPECT_EQ(headless.findFirst<LoadingScene>(), loading);
    EXPECT_EQ(loading->loadCode(), 7);
}

TEST_F(Routing, OneHintFingerAtATimeOnTheBattle) {
    Play* battle = enterBattle(1);
    ASSERT_NE(battle, nullptr);
    // The hero may have asked for its own hint already: whichever came first stays alone.
    GameDate::addFinger(2);
    // This request comes while a hint is showing and is dropped, not queued, as the single finger
    // below proves.
    GameDate::addFinger(3);
    const std::vector<finger*> shown = headless.findAllOf<finger>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->parent(), battle);
    EXPECT_EQ(shown[0]->localZOrder(), 7);
    EXPECT_TRUE(GameDate::isFinger);
    // The hint removes itself within three seconds and clears isFinger, after which a new request
    // is accepted and shows its own kind, 3.
    headless.advance(3.0f);
    EXPECT_TRUE(headless.findAllOf<finger>().empty());
    EXPECT_FALSE(GameDate::isFinger);
    GameDate::addFinger(3);
    ASSERT_EQ(headless.findAllOf<finger>().size(), 1u);
    EXPECT_EQ(headless.findFirst<finger>()->kind(), 3);

    leave(2);  // A finger torn down with its battle clears the flag too.
    ASSERT_TRUE(routed());
    EXPECT_FALSE(GameDate::isFinger);
}

}  // namespace
