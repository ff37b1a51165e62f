// A seeded battle of stage 1 played headless from ready-go, the hero kept alive and steered
// under whatever boss there is: stage 1's boss comes at 60 s of battle time, falls to the hero's
// fire, the after-boss phase runs and the scenery changes to stage 2's.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Classes/battle/MoveLayer.h"
#include "Classes/battle/bosses/Boss1.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/support/HeroKeeper.h"

namespace bosstest {
namespace {

using battletest::mediator;

class FirstBoss : public battletest::BattleTest {
protected:
    Boss1* boss() const {
        for (EnemySpriteModel* enemy : mediator().enemies()) {
            if (auto* found = dynamic_cast<Boss1*>(enemy)) {
                return found;
            }
        }
        return nullptr;
    }
    // One frame (the move is delivered by a step), the finger dragging the hero under the boss
    // or to the middle.
    void stepSteering() {
        const engine::Vec2 hero = battletest::hero().position();
        const Boss1* target = boss();
        const float x = target != nullptr ? target->positionX() : 240.0f;
        headless.touchMove(hero + engine::Vec2(std::clamp(x - hero.x, -6.0f, 6.0f),
                                               std::clamp(150.0f - hero.y, -6.0f, 6.0f)));
    }
};

TEST_F(FirstBoss, MetAtSixtySecondsKilledAndFollowedByStageTwo) {
    Common::setIntegerForKey("B_lv_0", 9, true);
    Play* battle = enterLive(1);
    ASSERT_NE(battle, nullptr);
    HeroKeeper::keepHeroAlive(*battle);
    headless.touchDown(battletest::hero().position());

    // The timetable counts battle time from the release; the boss comes with its 60 s entry.
    int frames = 1;
    while (boss() == nullptr && frames < 62 * 60) {
        stepSteering();
        ++frames;
    }
    ASSERT_NE(boss(), nullptr) << mediator().eventTime() << " s, event " << mediator().eventIndex()
                               << ", boss time " << GameDate::isBossTime;
    EXPECT_NEAR(mediator().eventTime(), 60.0f, 0.02f);
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 60.0f, 0.05f);
    EXPECT_TRUE(GameDate::isBossTime);
    EXPECT_EQ(mediator().bossCount(), 1);

    const int score = GameDate::score;
    int fighting = 0;
    while (boss() != nullptr && fighting < 90 * 60) {
        stepSteering();
        ++fighting;
    }
    ASSERT_EQ(boss(), nullptr) << "the hero's fire brings it down";
    EXPECT_GE(GameDate::score, score + 100);
    EXPECT_TRUE(mediator().giftPhase());

    int after = 0;
    while (mediator().giftPhase() && after < 20 * 60) {
        stepSteering();
        ++after;
    }
    EXPECT_FALSE(mediator().giftPhase());
    EXPECT_FALSE(GameDate::isBossTime);
    EXPECT_EQ(GameDate::fStar, 2);
    EXPECT_EQ(battle->getMoveLayer()->stageNumber(), 2);
    headless.advance(3.0f);
    std::filesystem::create_directories("boss-frames");
    EXPECT_TRUE(headless.captureFrame("boss-frames/first-boss-stage-2.png"));
}

}  // namespace
}  // namespace bosstest
