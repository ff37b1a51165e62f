// Frames of every boss to look at, saved under boss-frames/ in the test's folder: the warning
// banner, the cruise, the burst at its densest and the death with its explosions and the shake.
// The checks are the ones a glance makes: the boss and its fire are on screen and drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/battle/bosses/BossAppear.h"
#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/entity/Explosion.h"
#include "tests/game/bosses/BossTest.h"

namespace bosstest {
namespace {

class BossLooks : public BossTest, public ::testing::WithParamInterface<int> {
protected:
    void capture(const std::string& name) {
        std::filesystem::create_directories("boss-frames");
        const std::string path =
            "boss-frames/boss" + std::to_string(GetParam()) + "-" + name + ".png";
        EXPECT_TRUE(headless.captureFrame(path)) << path;
    }
    static std::size_t fire() { return battletest::mediator().enemyFire().size(); }
};

TEST_P(BossLooks, BannerCruiseBurstAndDeath) {
    BossPlane* boss = startBoss(GetParam());
    ASSERT_NE(boss, nullptr);
    headless.advance(1.0f);
    ASSERT_NE(headless.findFirst<BossAppear>(), nullptr);
    capture("1-banner");

    ASSERT_TRUE(battletest::flyBossIn(headless, *boss));
    headless.advance(2.5f);
    EXPECT_GT(fire(), 0u);
    capture("2-cruise");

    ASSERT_TRUE(battletest::runBossToBurst(headless, *boss));
    std::size_t densest = 0;
    while (boss->isBursting()) {
        headless.step();
        if (fire() > densest) {
            densest = fire();
            capture("3-burst");
        }
    }
    EXPECT_GT(densest, 0u);

    boss->setReomve(false, boss->getHp());
    headless.step(6);
    EXPECT_EQ(headless.findAllOf<Explosion>().size(), 4u);
    capture("4-death");
}

INSTANTIATE_TEST_SUITE_P(EveryStage, BossLooks, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& tested) {
                             return "Boss" + std::to_string(tested.param);
                         });

}  // namespace
}  // namespace bosstest
