// What every boss shares, on stage 1's: the stage that makes it, the banner and the music, the
// entry, damage and the gauge, one death however hard the last frame hits, the shake, the boss
// bullets' speeds and edges, and the clean-up once it is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/battle/bosses/BossAppear.h"
#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossBulletet2.h"
#include "Classes/battle/bosses/BossBulletet3.h"
#include "Classes/battle/entity/Explosion.h"
#include "Classes/battle/hero/Boom.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "tests/game/bosses/BossTest.h"

namespace bosstest {
namespace {

using battletest::mediator;
using battletest::Target;

// Drives stage 1's boss through a headless battle and reads the outcome back from the boss, the
// controller's lists, the scene and GameDate. Damage goes in through setReomve, which changes the
// hit points and the dead state at once, while the dead boss leaves the enemy list in the step
// that follows; a test that reads the boss after that step has to hold a reference. arrivedBoss
// supplies a boss past its entry, when hits count, and explosions and boomLaunched show what a
// death left behind.
class BossFramework : public BossTest {
protected:
    // Stage 1's boss, arrived and cruising.
    BossPlane* arrivedBoss() {
        // Null comes back both when no boss was made and when it did not finish its entry, so a
        // caller's one ASSERT_NE covers both and no test goes on with a boss that still ignores
        // damage.
        BossPlane* boss = startBoss(1);
        if (boss != nullptr && !battletest::flyBossIn(headless, *boss)) {
            return nullptr;
        }
        return boss;
    }
    static int explosions(const harness::Headless& headless) {
        return static_cast<int>(headless.findAllOf<Explosion>().size());
    }
    // The blast sits in the same list as the hero's ordinary shots, so its dynamic type is what
    // tells it apart.
    static bool boomLaunched() {
        for (EnemySpriteModel* shot : mediator().heroFire()) {
            if (dynamic_cast<Boom*>(shot) != nullptr) {
                return true;
            }
        }
        return false;
    }
};

// The refused stages lie just outside both ends of 1 to 12, plus a negative one.
TEST_F(BossFramework, OnlyStagesOneToTwelveHaveABoss) {
    ASSERT_NE(enterStill(1), nullptr);
    for (const int stage : {0, 13, -1}) {
        // Both values are tried because a refused stage must leave the flag as it was: with false
        // alone, code that cleared the flag would go unnoticed, and with true alone, code that set
        // it would.
        for (const bool bossTime : {false, true}) {
            GameDate::isBossTime = bossTime;
            EXPECT_EQ(battletest::addStageBoss(stage), nullptr) << stage;
            EXPECT_EQ(GameDate::isBossTime, bossTime) << stage;
        }
    }
    EXPECT_EQ(headless.findFirst<BossPlane>(), nullptr);
    EXPECT_EQ(headless.findFirst<BossAppear>(), nullptr);

    // Cleared again, since the loop ends with the flag true and the check below must see
    // addStageBoss set it.
    GameDate::isBossTime = false;
    BossPlane* boss = battletest::addStageBoss(1);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(GameDate::isBossTime);
    EXPECT_EQ(boss->localZOrder(), 3);
    EXPECT_EQ(boss->parent(), mediator().getPlayScene());
}

// The checks bracket the banner's times: in place by 0.5 s, still there at 2.5 s, still in the
// scene at 2.95 s and gone by 3.05 s. The music is compared before the slide and after the banner
// has gone, so starting it together with the banner would fail.
TEST_F(BossFramework, TheBannerSlidesThroughAndTheBossMusicFollowsIt) {
    Common::setPlayMusic(0, true);
    ASSERT_NE(startBoss(1), nullptr);
    BossAppear* banner = headless.findFirst<BossAppear>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->localZOrder(), 5);
    EXPECT_FLOAT_EQ(banner->positionX(), 480.0f);
    for (const engine::Node* part : banner->children()) {
        EXPECT_GT(part->contentSize().width, 0.0f) << "every part of the banner has its image";
    }
    EXPECT_NE(engine::AudioEngine::instance().currentMusic(), "boss_bgm.ogg");

    headless.advance(0.5f);
    EXPECT_NEAR(banner->positionX(), 0.0f, 1e-3f);
    headless.advance(2.0f);
    EXPECT_NEAR(banner->positionX(), 0.0f, 1e-3f);
    headless.advance(0.45f);
    ASSERT_NE(headless.findFirst<BossAppear>(), nullptr);
    headless.advance(0.1f);
    EXPECT_EQ(headless.findFirst<BossAppear>(), nullptr);
    EXPECT_EQ(engine::AudioEngine::instance().currentMusic(), "boss_bgm.ogg");
}

// Starts the boss with the hero left vulnerable, because the second half needs the hero to die on
// contact.
TEST_F(BossFramework, FlyingInItTakesNoDamageButRammingItStillKillsTheHero) {
    BossPlane* boss = startBoss(1, false);
    ASSERT_NE(boss, nullptr);
    headless.advance(3.0f);
    ASSERT_TRUE(boss->isEntering());
    // 4000 is less than the full 5000, so even a hit that wrongly counted would leave the boss
    // alive; the hit points are therefore compared as well as the dead state. The gauge does not
    // exist until the arrival.
    boss->setReomve(false, 4000.0f);
    EXPECT_FLOAT_EQ(boss->getHp(), 5000.0f);
    EXPECT_FALSE(boss->isDead());
    EXPECT_EQ(boss->hpGauge(), nullptr);

    // Putting the hero on the boss's own position makes them overlap in the next step, where the
    // collision is resolved. The ram must cost the boss nothing, so its hit points are read again.
    battletest::hero().setPosition(boss->position());
    headless.step();
    EXPECT_TRUE(battletest::ui().isHeroDying());
    EXPECT_FLOAT_EQ(boss->getHp(), 5000.0f);
}

TEST_F(BossFramework, ArrivingItShowsItsGaugeWhichFollowsItsHitPointsDownToZero) {
    BossPlane* boss = arrivedBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_NEAR(boss->positionY(), 525.0f, 1e-3f);
    EXPECT_FLOAT_EQ(boss->getFullHp(), 5000.0f);
    engine::ProgressTimer* gauge = boss->hpGauge();
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(boss->hpGaugeFrame(), nullptr);
    EXPECT_EQ(gauge->parent(), mediator().getPlayScene());
    EXPECT_EQ(gauge->position(), engine::Vec2(445.0f, 435.0f));
    EXPECT_EQ(boss->hpGaugeFrame()->position(), engine::Vec2(450.0f, 480.0f));
    // A midpoint of (0, 1) with a change rate of (0, 1) fixes the bar's top edge and shortens it
    // along its height only, so it empties from the bottom up.
    EXPECT_EQ(gauge->midpoint(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(gauge->barChangeRate(), engine::Vec2(0.0f, 1.0f));

    struct Hit {
        float damage;
        float percent;
        // Whether the boss must be dead once this hit has been added to the ones before it.
        bool dead;
    };
    // The last hit leaves exactly 0 hit points: that is death, and the gauge is empty.
    for (const Hit& hit : {Hit{0.0f, 100.0f, false}, Hit{1250.0f, 75.0f, false},
                           Hit{3749.0f, 0.02f, false}, Hit{1.0f, 0.0f, true}}) {
        // The hits add up, so their order matters: 5000 stays 5000 (100 %), then 3750 (75 %), then
        // 1 (1 / 5000 = 0.02 %), then 0. The third row shows that a single hit point left is still
        // alive.
        boss->setReomve(false, hit.damage);
        EXPECT_NEAR(gauge->percentage(), hit.percent, 1e-3f) << hit.damage;
        EXPECT_EQ(boss->isDead(), hit.dead) << hit.damage;
    }
    EXPECT_FLOAT_EQ(boss->getHp(), 0.0f);
}

TEST_F(BossFramework, AnOverkillInOneFrameRunsTheDeathOnce) {
    const engine::RefPtr<BossPlane> boss(arrivedBoss());  // Read after the controller drops it.
    ASSERT_NE(boss.get(), nullptr);
    // Leaves 100 hit points, less than either of the two shots takes. The score and the action
    // count are read after this hit, so the differences below belong to the death alone.
    boss->setReomve(false, 4900.0f);
    const int score = GameDate::score;
    Play* battle = mediator().getPlayScene();
    const std::size_t actions = battle->numberOfRunningActions();

    // Two shots that each would kill it, in one frame.
    for (int i = 0; i < 2; ++i) {
        // Both shots are placed on the boss so that they strike in the same step. With 300 damage
        // each, the hit points go from 100 to -200 and then to -500; the second strike meets a
        // boss that is already dead and must not run the death again.
        Target* shot = Target::create(boss->position(), {20.0f, 20.0f}, 0);
        shot->setAttack(300.0f);
        mediator().addHeroBullet(shot);
    }
    headless.step();
    EXPECT_LE(boss->getHp(), -500.0f + 1e-3f) << "both shots struck";
    // A second run of the death would show here as 200 points, 8 explosions or two more running
    // actions on the battle scene.
    EXPECT_EQ(GameDate::score, score + 100);
    EXPECT_EQ(explosions(headless), 4);
    EXPECT_EQ(battle->numberOfRunningActions(), actions + 1) << "one shake";
    EXPECT_TRUE(mediator().giftPhase()) << "the after-boss phase has begun";
    EXPECT_TRUE(mediator().enemies().empty());
}

TEST_F(BossFramework, TheShakenBattleEndsWhereItStood) {
    BossPlane* boss = arrivedBoss();
    ASSERT_NE(boss, nullptr);
    Play* battle = mediator().getPlayScene();
    // Taken before the kill, as the shake moves the whole battle scene; the offsets and the final
    // comparison are measured from here.
    const engine::Vec2 stood = battle->position();
    boss->setReomve(false, 5000.0f);
    float widest = 0.0f;
    // The first 89 frames are sampled one by one, with each axis held under 30 points. The widest
    // offset proves that the scene really moved, without which the check of the final position
    // would mean nothing.
    for (int frame = 0; frame < 89; ++frame) {
        headless.step();
        const engine::Vec2 offset = battle->position() - stood;
        widest = std::max({widest, std::fabs(offset.x), std::fabs(offset.y)});
        ASSERT_LT(std::fabs(offset.x), 30.0f);
        ASSERT_LT(std::fabs(offset.y), 30.0f);
    }
    EXPECT_GT(widest, 5.0f);
    // By the 91st frame the shake must be over. The position is compared exactly, not within a
    // tolerance, so an offset left by the last jolt would fail.
    headless.step(2);
    EXPECT_EQ(battle->position(), stood);
}

TEST_F(BossFramework, BossBulletsSlowDownOnTheirOwnClocks) {
    ASSERT_NE(enterQuiet(1), nullptr);
    // These shots are made with no boss on stage, so the sheet holding their frames has to be
    // loaded by hand first.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("bs_0_0.plist");
    struct Case {
        engine::RefPtr<BossBulletet> shot;  // Held: a shot that leaves the screen is dropped.
        float before;                       // Speed until its clock runs out,
        // When the clock runs out, used only in the failure message. The rows show a clock of 0.2
        // s per step for BossBulletet3: 3 steps give 0.6 s and 1 step gives 0.2 s.
        float seconds;
        float after;  // and after.
    };
    const engine::Vec2 at(240.0f, 700.0f);
    const std::vector<Case> cases = {
        {BossBulletet::BBulletetInit(0, 0, at, 30.0f, 3, 6.0f), 6.0f, 1.0f, 6.0f},
        {BossBulletet2::BBulletetInit(0, 0, at, 30.0f, 5, 7.0f), 7.0f, 0.2f, 1.5f},
        {BossBulletet3::BBulletetInit(0, 0, at, 30.0f, 3, 6.0f), 6.0f, 0.6f, 1.0f},
        {BossBulletet3::BBulletetInit(0, 0, at, 30.0f, 1, 6.0f), 6.0f, 0.2f, 1.0f},
    };
    for (const Case& c : cases) {
        mediator().addEnemyBullet(c.shot.get());
        // +30° heads down and to the left.
        EXPECT_LT(c.shot->getStepX(), 0.0f);
        // The step along y counts downwards, so a falling shot has a positive one while its
        // position falls.
        EXPECT_GT(c.shot->getStepY(), 0.0f);
        EXPECT_FLOAT_EQ(c.shot->rotation(), 30.0f);
        EXPECT_EQ(c.shot->getType(), EntityType::kOrdinary);
        EXPECT_FLOAT_EQ(c.shot->getAttackHP(), 10.0f);
    }
    // 0.15 s lies before the shortest clock, 0.2 s, so each shot must still have its first speed.
    // The second look, at 1.15 s, lies after the longest.
    headless.advance(0.15f);
    for (const Case& c : cases) {
        EXPECT_NEAR(std::hypot(c.shot->getStepX(), c.shot->getStepY()), c.before, 1e-4f);
    }
    headless.advance(1.0f);
    for (const Case& c : cases) {
        EXPECT_NEAR(std::hypot(c.shot->getStepX(), c.shot->getStepY()), c.after, 1e-4f)
            << c.seconds;
        // Comparing the ratio of the steps with -tan 30° (about -0.577) shows that slowing down
        // scales both steps alike and does not bend the path.
        EXPECT_NEAR(c.shot->getStepX() / c.shot->getStepY(), -std::tan(30.0f * 0.017453292f), 1e-4f)
            << "the same line";
    }
}

TEST_F(BossFramework, BossBulletsLeaveOnlyAFullImageBeyondAnEdge) {
    ASSERT_NE(enterQuiet(1), nullptr);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("bs_0_0.plist");
    // The limits are written in terms of the image's own height, used for the side edges as well,
    // so the cases hold whatever size the image has.
    const float size = BossBulletet::BBulletetInit(0, 2, {}, 0.0f, 1, 0.0f)->contentSize().height;
    ASSERT_GT(size, 0.0f);
    struct Case {
        engine::Vec2 at;
        bool dies;
    };
    // Each edge is tested half a point inside its limit and, except at the top, exactly on it:
    // reaching the limit already counts as gone. On the right, that is 480 + size.
    const std::vector<Case> cases = {
        {{240.0f, -size + 0.5f}, false},
        {{240.0f, -size}, true},
        {{-size + 0.5f, 400.0f}, false},
        {{-size, 400.0f}, true},
        {{480.0f + size - 0.5f, 400.0f}, false},
        {{480.0f + size, 400.0f}, true},
        // Born above the screen: its own height is the limit.
        {{240.0f, 800.0f + size + 0.5f}, false},
        {{240.0f, 1400.0f}, false},
    };
    for (const Case& c : cases) {
        BossBulletet* shot = BossBulletet::BBulletetInit(0, 2, c.at, 0.0f, 1, 0.0f);
        // The speed is 0 and the tick is called directly, so the edge test alone decides the
        // result.
        shot->tick(1.0f / 60.0f);
        EXPECT_EQ(shot->isDead(), c.dies) << c.at.x << ", " << c.at.y;
    }

    // Flying up, it goes once its centre is a full height above the top.
    const engine::RefPtr<BossBulletet> rising(
        BossBulletet::BBulletetInit(0, 2, {240.0f, 790.0f}, 180.0f, 1, 1.0f));
    // The cap of 200 ticks ends the loop if the shot fails to die; the checks below then fail. At
    // 1 point per tick, the shot can pass the limit by no more than 1 point, hence the range from
    // 800 to 801.
    int frames = 0;
    while (!rising->isDead() && frames < 200) {
        rising->tick(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_GT(rising->positionY() - size, 800.0f);
    EXPECT_LE(rising->positionY() - size, 801.0f);

    // A column from 1000 falls all the way into the screen.
    BossBulletet* high = BossBulletet::BBulletetInit(0, 2, {240.0f, 1000.0f}, 0.0f, 1, 6.0f);
    mediator().addEnemyBullet(high);
    EXPECT_FLOAT_EQ(high->topLimit(), 1000.0f);
    headless.advance(1.0f);
    EXPECT_FALSE(high->isDead());
    // 60 frames at 6 points each take it from 1000 down to 640.
    EXPECT_NEAR(high->positionY(), 640.0f, 1e-3f);
}

TEST_F(BossFramework, ADeadBossBlastsFromItsDestructorWhileTheDeadAreTakenAway) {
    Play* battle = enterQuiet(1);
    ASSERT_NE(battle, nullptr);
    // Dead neighbours on both sides of it in the enemy list, all removed in the same pass.
    bool killing = false;
    // The neighbours die inside their own tick, during the step that removes the boss, so all
    // three removals fall together. The flag is captured by reference, so setting it later reaches
    // both targets.
    auto dieWhenTold = [&killing](Target& self) {
        if (killing) {
            self.kill();
        }
    };
    Target* before = Target::create({60.0f, 700.0f}, {10.0f, 10.0f}, -1, 1.0e9f);
    before->durable = true;
    before->onTick = dieWhenTold;
    mediator().addESprite(before, 0);
    BossPlane* boss = battletest::addStageBoss(1);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(battletest::flyBossIn(headless, *boss));
    Target* after = Target::create({420.0f, 700.0f}, {10.0f, 10.0f}, -1, 1.0e9f);
    after->durable = true;
    after->onTick = dieWhenTold;
    mediator().addESprite(after, 0);
    Target* survivor = Target::create({420.0f, 650.0f}, {10.0f, 10.0f}, -1, 1.0e9f);
    survivor->durable = true;
    mediator().addESprite(survivor, 0);
    // The order is before, boss, after, survivor. Three neighbouring entries vanish in one pass,
    // and an erase that skipped or repeated an entry would leave the wrong one behind.
    ASSERT_EQ(mediator().enemies().size(), 4u);
    headless.step();
    while (!mediator().heroFire().empty()) {  // The arrival's blast is over.
        headless.step();
    }

    // The boss is dead before the step starts and its neighbours die during it. The survivor, last
    // of the four, must then be at index 0.
    killing = true;
    boss->setReomve(false, 5000.0f);
    headless.step();
    ASSERT_EQ(mediator().enemies().size(), 1u);
    EXPECT_EQ(mediator().enemies().at(0), survivor);
    EXPECT_TRUE(boomLaunched()) << "the destructor's blast is kept";
    headless.advance(1.0f);
    EXPECT_FALSE(boomLaunched()) << "and it runs its course";
}

TEST_F(BossFramework, ABossKilledJustAsItsBattleIsTornDownLeavesItsGaugeToTheScene) {
    BossPlane* boss = arrivedBoss();
    ASSERT_NE(boss, nullptr);
    boss->setReomve(false, 5000.0f);
    ASSERT_TRUE(boss->isDead());
    // Not yet taken away by the controller when the battle goes.
    mediator().freeCCArray();
    headless.run(engine::Scene::create());
    headless.step();
    EXPECT_EQ(mediator().getPlayScene(), nullptr);
}

TEST_F(BossFramework, ItsShotsAndExplosionsDrawOnAfterItsSheetIsFreed) {
    BossPlane* boss = arrivedBoss();
    ASSERT_NE(boss, nullptr);
    // Long enough for cruise shots to be in the air: stage 1's boss fires 30 and 60 frames after
    // its arrival.
    headless.advance(1.0f);
    // Copied as a string, because the boss is gone by the time the name is looked up.
    const std::string sheet = boss->sheetFile();
    // Weak references keep no shot alive, so the loop below counts just those that the game itself
    // still holds.
    std::vector<engine::WeakPtr<BossBulletet>> shots;
    for (EnemySpriteModel* entity : mediator().enemyFire()) {
        if (auto* shot = dynamic_cast<BossBulletet*>(entity)) {
            shots.emplace_back(shot);
        }
    }
    ASSERT_FALSE(shots.empty());
    // Killed and gone at the end of the frame: its sheet and the banner's are freed.
    boss->setReomve(false, 5000.0f);
    headless.step();
    ASSERT_TRUE(mediator().enemies().empty());
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet));
    EXPECT_EQ(engine::SpriteFrameCache::instance().spriteFrameByName("boss_0_2.png"), nullptr);

    int drawn = 0;
    for (const engine::WeakPtr<BossBulletet>& shot : shots) {
        if (BossBulletet* alive = shot.get(); alive != nullptr && alive->parent() != nullptr) {
            ASSERT_NE(alive->displayFrame(), nullptr);
            ASSERT_NE(alive->texture(), nullptr);
            ++drawn;
        }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(explosions(headless), 4);
    // Each pass draws before it steps, so the first picture is of the very frame in which the
    // sheet was freed.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_GT(headless.drawFrame().drawCalls, 0);
        headless.step();
    }
}

}  // namespace
}  // namespace bosstest
