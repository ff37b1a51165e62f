// The assists, each changing one thing of a battle: its pace (on a share of the steps, each
// still 1/60 s), the damage the hull takes, the screen's shake, and a ring under enemy shots.
// Off, the battle is the one every other test plays. Frames go under assist-frames/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "Classes/battle/enemies/EnemyBullet.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Options.h"
#include "Classes/tools/ShotOutline.h"
#include "engine/core/Director.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// Adds the choosing of assists to the battle fixture. An assist is saved first and the battle
// entered afterwards, so the whole of the measured battle runs with it.
class Assists : public BattleTest {
protected:
    // The entity added most recently. The list must not be empty, since size() - 1 would then wrap
    // round to a huge index.
    static EnemySpriteModel* last(const engine::RefVector<EnemySpriteModel>& list) {
        return list.at(list.size() - 1);
    }
    // Starts from default options each time, so the assist changed here is the only one on and
    // earlier choices are overwritten. It takes a plain function pointer, so the lambdas passed in
    // cannot capture.
    static void choose(void (*change)(Options&)) {
        Options options;
        change(options);
        Options::save(options);
    }
    void capture(const std::string& name) {
        std::filesystem::create_directories("assist-frames");
        EXPECT_TRUE(headless.captureFrame("assist-frames/" + name + ".png"));
    }
    // Into a battle of `stage` and through its ready-go, at whatever pace the options set.
    Play* enterAndRelease(int stage = 1) {
        // Waits for the pause flag to drop and not for a fixed time, because a slower battle needs
        // more steps: 135 steps of ready-go at full pace become 225 at 60. After 600 steps it
        // gives up and returns the battle still paused, so only a failed entry gives null.
        Play* battle = enterBattle(headless, stage);
        for (int i = 0; battle != nullptr && GameDate::isPause && i < 600; ++i) {
            headless.step();
        }
        return battle;
    }
    // How far the battle's clock runs in `steps` steps.
    float clockOver(int steps) {
        const float before = mediator().eventTime();
        headless.step(steps);
        return mediator().eventTime() - before;
    }
    // The widest the battle is thrown off its place by the first boss's death; a frame of its
    // widest moment is saved as `picture`.
    float deathShake(const std::string& picture) {
        EXPECT_NE(enterQuiet(), nullptr);
        BossPlane* boss = addStageBoss(1);
        EXPECT_TRUE(boss != nullptr && flyBossIn(headless, *boss));
        Play* battle = mediator().getPlayScene();
        // Taken once the boss has arrived and before it dies, so the offsets measured below come
        // from the death alone.
        const Vec2 stood = battle->position();
        // The hit is not consumed, so it counts as damage, and it is large so that one blow kills
        // the boss.
        boss->setReomve(false, 5000.0f);
        float widest = 0.0f;
        for (int frame = 0; frame < 89; ++frame) {
            headless.step();
            const Vec2 offset = battle->position() - stood;
            // The width is the larger of the two axes, not the length of the offset. Each new
            // widest frame overwrites the picture, so the file ends up showing the peak.
            if (std::max(std::fabs(offset.x), std::fabs(offset.y)) > widest) {
                widest = std::max(std::fabs(offset.x), std::fabs(offset.y));
                capture(picture);
            }
        }
        return widest;
    }
};

TEST_F(Assists, ASlowerBattleRunsItsClocksAndMovesOnThatShareOfStepsOfOneSixtiethEach) {
    ASSERT_NE(enterAndRelease(), nullptr);
    const float full = clockOver(100);
    EXPECT_NEAR(full, 100.0f / 60.0f, 1e-3f);
    EXPECT_EQ(engine::Director::instance().gameSpeed(), 100);

    // Of 100 steps only `speed` run. At 80 the clock gains 80/60 s, about 1.33, and the mover goes
    // from 400 to 320; at 60 they give 1 s and 340. Slower play thus means fewer steps, not
    // shorter ones.
    for (int speed : {80, 70, 60}) {
        SCOPED_TRACE(speed);
        Options options;
        options.gameSpeed = speed;
        Options::save(options);
        ASSERT_NE(enterAndRelease(), nullptr);
        EXPECT_EQ(engine::Director::instance().gameSpeed(), speed);
        EXPECT_NEAR(clockOver(100), static_cast<float>(speed) / 60.0f, 1e-3f);
        Target* mover = Target::create({100.0f, 400.0f}, {10.0f, 10.0f});
        mover->setStep({0.0f, -1.0f}, false);
        mediator().addESprite(mover, 0);
        headless.step(100);
        // The tolerance lets the count of run steps be off by one, as the share need not start on
        // a whole step.
        EXPECT_NEAR(mover->positionY(), 400.0f - static_cast<float>(speed), 1.01f)
            << "a step that runs moves by a whole step";
    }
    capture("speed-60");
    // Leaves the battle for an empty scene; the saved option still says 60, but the director must
    // be back at 100.
    headless.run(engine::Scene::create());
    EXPECT_EQ(engine::Director::instance().gameSpeed(), 100) << "only battles run slower";
}

TEST_F(Assists, ASturdierHullTakesHalfOfEveryHit) {
    ASSERT_NE(enterQuiet(), nullptr);
    ui().hurt(20.0f);
    // Measured and not assumed, so the comparison below holds whatever a hit of 20 really takes
    // from the hull.
    const float fullHit = 100.0f - ui().getHp();
    EXPECT_GT(fullHit, 0.0f);

    // Entering again brings a new battle with the hull back at 100, so both hits are measured from
    // the same start.
    choose([](Options& o) { o.sturdyHull = true; });
    ASSERT_NE(enterQuiet(), nullptr);
    ui().hurt(20.0f);
    EXPECT_FLOAT_EQ(100.0f - ui().getHp(), fullHit / 2.0f);
    for (int i = 0; i < 6; ++i) {
        ui().hurt(20.0f);
    }
    EXPECT_GT(ui().getHp(), 0.0f) << "seven hits that would have downed the hero";
    capture("sturdy-hull");
}

TEST_F(Assists, LessShakeShakesAQuarterAsWide) {
    const float full = deathShake("shake-full");
    choose([](Options& o) { o.softShake = true; });
    const float soft = deathShake("shake-less");
    // Guards the comparison below: with no shake at all, 0 would pass as a quarter of 0. For a
    // full shake of 20 points the soft one must lie within 2 of 5.
    EXPECT_GT(full, 5.0f);
    EXPECT_NEAR(soft, full / 4.0f, full * 0.1f);
}

TEST_F(Assists, OutlinedShotsCarryARingAndNothingElseDoes) {
    const auto ringed = [](const EnemySpriteModel* entity) {
        return entity->getChildByTag(ShotOutline::kTag) != nullptr;
    };
    ASSERT_NE(enterQuiet(), nullptr);
    mediator().addEnemyBullet(EnemyBullet::EBulletInit(0, {240.0f, 600.0f}, 0.0f, 0, 2.0f));
    // Must hold before last() may be called on the list.
    ASSERT_FALSE(mediator().enemyFire().empty());
    EXPECT_FALSE(ringed(last(mediator().enemyFire()))) << "off by default";

    choose([](Options& o) { o.outlinedShots = true; });
    ASSERT_NE(enterQuiet(4), nullptr);
    mediator().addEnemyBullet(EnemyBullet::EBulletInit(0, {240.0f, 600.0f}, 0.0f, 0, 2.0f));
    EXPECT_TRUE(ringed(last(mediator().enemyFire())));
    // Pick-ups go into the same list as enemy shots, so the newest entry is now the pick-up and
    // must have no ring.
    mediator().addProp(3, {240.0f, 500.0f});
    EXPECT_FALSE(ringed(last(mediator().enemyFire()))) << "pick-ups are not shots";
    BossPlane* boss = addStageBoss(4);
    ASSERT_NE(boss, nullptr);
    // 0.8 s into the burst several of the boss's shots are in the air at once, enough to count and
    // to see in the frame.
    ASSERT_TRUE(runBossToBurst(headless, *boss, 0.8f));
    int shots = 0;
    for (EnemySpriteModel* entity : mediator().enemyFire()) {
        shots += ringed(entity) ? 1 : 0;
    }
    EXPECT_GT(shots, 3) << "the boss's shots are ringed too";
    capture("outlined-shots-stage-4");
}

}  // namespace
}  // namespace battletest
