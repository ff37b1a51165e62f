// A battle decodes the images of what comes later before it begins, behind the transition's
// picture: a boss's arrival, the stage changes and the low-health crack then decode none in the
// middle of the battle, which would stall their frames.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "Classes/battle/bosses/BossPlane.h"
#include "Classes/battle/bosses/BossRoster.h"
#include "Classes/battle/overlays/GameUI.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

std::size_t decodedImages() {
    return engine::TextureCache::instance().size();
}

TEST_F(BattleTest, ABattlesBossesStageChangeAndCrackDecodeNothingOnceItRuns) {
    for (const int first : {1, 4, 7, 10}) {
        SCOPED_TRACE(first);
        resetGame();
        ASSERT_NE(enterStill(first), nullptr);
        const std::size_t decoded = decodedImages();
        // Only the images wait: no boss's frames or banner before it comes.
        EXPECT_FALSE(
            engine::SpriteFrameCache::instance().isSheetLoaded(BossRoster::sheetFor(first)));
        EXPECT_EQ(Singleton<AnimatePacker>::getInstance()->namesByFile().count(
                      BossPlane::kBannerAnimations),
                  0u);

        for (int stage = first; stage < first + Mediator::kStagesPerBattle; ++stage) {
            BossPlane* boss = addStageBoss(stage);
            ASSERT_NE(boss, nullptr) << stage;
            EXPECT_EQ(boss->sheetFile(), BossRoster::sheetFor(stage));
            EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded(boss->sheetFile()));
            EXPECT_EQ(decodedImages(), decoded) << "the boss of stage " << stage;
            clearField();
            headless.step();
        }

        GameDate::fStar = first;
        mediator().getPlayScene()->changeBg();
        EXPECT_EQ(GameDate::fStar, first + 1);
        EXPECT_EQ(decodedImages(), decoded) << "the stage change";

        ui().hurt((100.0f - (GameUI::kLowHealth - 1.0f)) / ui().hurtScale());
        ASSERT_TRUE(ui().isBreakShown());
        EXPECT_EQ(decodedImages(), decoded) << "the crack";
        clearGame();
    }
}

// The shield's ring is decoded the first time it goes up in a battle, never again.
TEST_F(BattleTest, TheShieldsRingIsDecodedOncePerBattle) {
    ASSERT_NE(enterStill(1), nullptr);
    engine::TextureCache& textures = engine::TextureCache::instance();
    const std::uint64_t decoded = textures.imagesDecodedOnCall();
    for (int shield = 1; shield <= 3; ++shield) {
        hero().addProtect();
        ASSERT_TRUE(hero().isShieldOn());
        headless.advance(hero().shieldDuration() + 0.1f);
        EXPECT_FALSE(hero().isShieldOn()) << shield;
    }
    EXPECT_EQ(textures.imagesDecodedOnCall(), decoded + 1);
}

}  // namespace
}  // namespace battletest
