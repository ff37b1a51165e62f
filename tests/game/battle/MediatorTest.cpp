/*
 * Checks the mediator's frame pass over its three lists (hero fire, enemies, enemy fire) and then
 * the two clocks that bring waves and timetable events. The collision tests place Target entities
 * at chosen points, run whole frames with headless.step() and read the hits and ticks that the
 * targets recorded. The hero-fire list is walked before the other two, which decides when an
 * entity added during a pass gets its first tick. The clock tests mostly call mediator().tick()
 * with large time steps instead, and clear the boss flag by hand because a boss holds both clocks.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "Classes/battle/hero/BExp.h"
#include "Classes/battle/hero/HeroBullet.h"
#include "Classes/foundation/GameDate.h"
#include "engine/action/MoveBy.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/core/FixedStep.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

constexpr engine::Size kBox{40.0f, 40.0f};

TEST_F(BattleTest, AShotOverlappingTwoEnemiesHitsBothAndStaysOneFrame) {
    Play* battle = enterQuiet();
    ASSERT_NE(battle, nullptr);
    // The two boxes are 40 wide with positions 20 apart, so they share a strip 20 wide in which
    // the shot ends up at x = 240.
    Target* left = Target::create({230.0f, 500.0f}, kBox);
    Target* right = Target::create({250.0f, 500.0f}, kBox);
    mediator().addESprite(left, 0);
    mediator().addESprite(right, 0);
    // Climbs 9 points in its tick, onto both.
    HeroBullet* shot = HeroBullet::HBulletInit(0, 0, {240.0f, 491.0f}, 0.0f, 15.0f);
    mediator().addHeroBullet(shot);
    // Counted before the step, so that only the sparks of this frame are compared: one for each
    // enemy struck.
    const std::size_t sparksBefore = headless.findAllOf<BExp>().size();

    headless.step();
    ASSERT_EQ(left->hits.size(), 1u);
    ASSERT_EQ(right->hits.size(), 1u);
    EXPECT_FALSE(left->hits[0].consumed);
    EXPECT_FLOAT_EQ(left->hits[0].damage, 15.0f);
    EXPECT_FLOAT_EQ(right->hits[0].damage, 15.0f);
    EXPECT_EQ(headless.findAllOf<BExp>().size(), sparksBefore + 2);
    // Struck, but still on screen and in the list for this frame.
    EXPECT_TRUE(shot->isDead());
    EXPECT_TRUE(mediator().heroFire().contains(shot));
    EXPECT_EQ(shot->parent(), battle);

    headless.step();
    // A struck shot leaves the list one frame after its hit, and the unchanged hit count shows
    // that it did no more damage on the way out.
    EXPECT_FALSE(mediator().heroFire().contains(shot));
    EXPECT_EQ(left->hits.size(), 1u);
}

TEST_F(BattleTest, DeadFlagsAreNotReadInsideTheShotWalk) {
    ASSERT_NE(enterQuiet(), nullptr);
    // Killed by the first shot, the enemy still takes the second one in the same frame.
    const engine::RefPtr<Target> enemy = Target::create({240.0f, 500.0f}, kBox, -1, 10.0f);
    mediator().addESprite(enemy.get(), 0);
    for (int i = 0; i < 2; ++i) {
        Target* shot = Target::create({240.0f, 500.0f}, {10.0f, 10.0f});
        shot->setAttack(15.0f);
        mediator().addHeroBullet(shot);
    }
    headless.step();
    EXPECT_EQ(enemy->hits.size(), 2u);
    EXPECT_TRUE(enemy->isDead());
    // Dead after its own tick is noted then; killed by fire it goes at the end of this pass.
    EXPECT_FALSE(mediator().enemies().contains(enemy.get()));
    EXPECT_EQ(enemy->parent(), nullptr);
}

TEST_F(BattleTest, EntitiesAppendedDuringAPassAreVisitedWhenTheirListIsWalked) {
    ASSERT_NE(enterQuiet(), nullptr);
    Target* laterShot = Target::create({-100.0f, 300.0f}, kBox);
    Target* laterFire = Target::create({-100.0f, 300.0f}, kBox);
    Target* laterEnemy = Target::create({-100.0f, 300.0f}, kBox);
    Target* fireFromFire = Target::create({-100.0f, 300.0f}, kBox);
    Target* shotFromFire = Target::create({-100.0f, 300.0f}, kBox);

    // A hero shot adds one entity to each list while the hero-fire list is walked...
    Target* shooter = Target::create({-100.0f, 300.0f}, kBox);
    shooter->onTick = [&](Target& self) {
        // The count is already 1 when the hook runs in the first tick. The guard keeps the second
        // step from adding the same entities to the lists again.
        if (self.ticks == 1) {
            mediator().addHeroBullet(laterShot);
            mediator().addEnemyBullet(laterFire);
            mediator().addESprite(laterEnemy, 0);
        }
    };
    mediator().addHeroBullet(shooter);
    // ...and an enemy shot adds one to its own list and one to the hero-fire list.
    Target* firer = Target::create({-100.0f, 300.0f}, kBox);
    firer->onTick = [&](Target& self) {
        if (self.ticks == 1) {
            mediator().addEnemyBullet(fireFromFire);
            mediator().addHeroBullet(shotFromFire);
        }
    };
    mediator().addEnemyBullet(firer);

    headless.step();
    EXPECT_EQ(laterShot->ticks, 0) << "appended to the list being walked: next frame";
    EXPECT_EQ(laterEnemy->ticks, 1) << "the enemy list is walked later in the same pass";
    EXPECT_EQ(laterFire->ticks, 1) << "the enemy-fire list is walked later in the same pass";
    EXPECT_EQ(fireFromFire->ticks, 0);
    EXPECT_EQ(shotFromFire->ticks, 0) << "the hero-fire list was walked before";

    headless.step();
    // The three that missed the first pass get their first tick now, so an addition is late by one
    // frame at most and is not lost.
    for (Target* target : {laterShot, fireFromFire, shotFromFire}) {
        EXPECT_EQ(target->ticks, 1);
    }
}

TEST_F(BattleTest, HeroFireDamageFollowsTheTierOfTheBattlesFirstStage) {
    struct Case {
        int stage;
        int tier;
        float damage;  // Of a shot of attack 10.
    };
    // The factor falls by 0.2 a tier from 1.0 at tier 1, so attack 10 does 8 at tier 2 and 4 at
    // tier 4. Stages 4 and 7 share tier 2.
    for (const Case& c : {Case{1, 1, 10.0f}, Case{4, 2, 8.0f}, Case{7, 2, 8.0f}, Case{10, 3, 6.0f},
                          Case{12, 4, 4.0f}}) {
        SCOPED_TRACE(c.stage);
        resetGame();
        ASSERT_NE(enterQuiet(c.stage), nullptr);
        EXPECT_EQ(mediator().tier(), c.tier);
        EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded(
            "enemy_" + std::to_string(c.tier) + ".plist"));
        Target* enemy = Target::create({240.0f, 500.0f}, kBox);
        Target* shot = Target::create({240.0f, 500.0f}, {10.0f, 10.0f});
        shot->setAttack(10.0f);
        mediator().addESprite(enemy, 0);
        mediator().addHeroBullet(shot);
        headless.step();
        ASSERT_EQ(enemy->hits.size(), 1u);
        EXPECT_FLOAT_EQ(enemy->hits[0].damage, c.damage);
        // Empties the lists, so that this case's targets do not take part in the next case's
        // battle.
        mediator().freeCCArray();
    }
}

TEST_F(BattleTest, BodyBlowsCostByTypeEveryFrameOfContact) {
    struct Case {
        int type;
        float heroLossPerFrame;  // Armour upgrade 0: 90 % of the blow.
        float enemyLossPerFrame;
    };
    // Type 0 costs the hero everything and the enemy 10. The other two cost the hero 0.9 * 5 =
    // 4.5, leaving 95.5, and the enemy 50. The enemy's 1000 hit points let it outlast both frames.
    for (const Case& c :
         {Case{0, 100.0f, 10.0f}, Case{-1, 0.9f * 5.0f, 50.0f}, Case{1, 0.9f * 5.0f, 50.0f}}) {
        SCOPED_TRACE(c.type);
        resetGame();
        ASSERT_NE(enterQuiet(), nullptr);
        Target* enemy = Target::create(hero().position(), kBox, c.type, 1000.0f);
        mediator().addESprite(enemy, 0);
        headless.step();
        EXPECT_FLOAT_EQ(ui().getHp(), std::max(0.0f, 100.0f - c.heroLossPerFrame));
        EXPECT_FLOAT_EQ(enemy->getHp(), 1000.0f - c.enemyLossPerFrame);
        // Contact is charged again in the next frame, for type 0 even though the hero is already
        // at 0 hit points: the enemy goes from 990 to 980.
        headless.step();
        EXPECT_FLOAT_EQ(enemy->getHp(), 1000.0f - 2.0f * c.enemyLossPerFrame);
        mediator().freeCCArray();
    }
}

TEST_F(BattleTest, EnemyFireIsUsedUpOnTheHeroAndPickUpsAreNeverShot) {
    ASSERT_NE(enterQuiet(), nullptr);
    Target* fire = Target::create(hero().position(), {10.0f, 10.0f});
    // Attack 10 less the share that armour 0 takes off is 9, hence the 91 below.
    fire->setAttack(10.0f);
    mediator().addEnemyBullet(fire);
    // Type 1 marks the pick-up: the shot placed on the same spot must pass without a hit, although
    // contact with the hero does count for this type.
    Target* pickUp = Target::create({240.0f, 500.0f}, kBox, 1);
    mediator().addESprite(pickUp, 0);
    mediator().addHeroBullet(Target::create({240.0f, 500.0f}, {10.0f, 10.0f}));

    headless.step();
    EXPECT_FLOAT_EQ(ui().getHp(), 91.0f);
    ASSERT_EQ(fire->hits.size(), 1u);
    EXPECT_TRUE(fire->hits[0].consumed);
    EXPECT_TRUE(pickUp->hits.empty());
    headless.step();
    EXPECT_FALSE(mediator().enemyFire().contains(fire));
    EXPECT_FLOAT_EQ(ui().getHp(), 91.0f) << "used up: it hurts once";
}

TEST_F(BattleTest, AnEntityWithoutACollisionBoxNeverCollides) {
    ASSERT_NE(enterQuiet(), nullptr);
    // Sets up the model without giving it a box. The attack of 50 is there so that a wrongly
    // detected contact would show in the hero's hit points.
    struct Boxless : EnemySpriteModel {
        bool init() override {
            myInit();
            attack_ = 50.0f;
            return true;
        }
    };
    auto* ghost = engine::createAutoreleased<Boxless>();
    ghost->setPosition(hero().position());
    mediator().addESprite(ghost, 0);
    // Large enough to cover the ghost completely, so both ways of colliding are tried at once:
    // with the hero's body and with hero fire.
    mediator().addHeroBullet(Target::create(hero().position(), {200.0f, 200.0f}));
    headless.step(5);
    EXPECT_FLOAT_EQ(ui().getHp(), 100.0f);
    EXPECT_FALSE(ghost->isDead());
}

TEST_F(BattleTest, AFrozenBattleMovesNothingAndDropsHeroFire) {
    ASSERT_NE(enterQuiet(), nullptr);
    Target* enemy = Target::create({240.0f, 500.0f}, kBox);
    enemy->setStep({0.0f, -1.0f}, false);
    mediator().addESprite(enemy, 0);
    enemy->runAction(engine::MoveBy::create(1.0f, {60.0f, 0.0f}));

    mediator().pauseGame(true);
    EXPECT_TRUE(GameDate::isPause);
    Target* shot = Target::create({240.0f, 100.0f}, kBox);
    // While the battle is frozen a hero shot is refused on entry, not queued for later, so it is
    // absent from the list at once.
    mediator().addHeroBullet(shot);
    EXPECT_FALSE(mediator().heroFire().contains(shot));
    const float waveTime = mediator().waveTime();
    headless.step(30);
    EXPECT_EQ(enemy->ticks, 0);
    EXPECT_EQ(enemy->position(), Vec2(240.0f, 500.0f)) << "its actions are paused too";
    EXPECT_FLOAT_EQ(mediator().waveTime(), waveTime);

    mediator().pauseGame(false);
    headless.step(30);
    EXPECT_EQ(enemy->ticks, 30);
    // Thirty steps are half of the one-second action, so 30 of its 60 points are done: 240 + 30.
    // The time spent frozen has not been counted.
    EXPECT_NEAR(enemy->positionX(), 270.0f, 0.01f);
}

TEST_F(BattleTest, FreeingTheListsReleasesTheirReferences) {
    ASSERT_NE(enterQuiet(), nullptr);
    std::vector<engine::WeakPtr<Target>> held;
    // One target goes into each list: enemies, enemy fire, hero fire. The weak pointers then tell
    // whether freeing a list destroyed what it held.
    for (int i = 0; i < 3; ++i) {
        Target* target = Target::create({-100.0f, 300.0f}, kBox);
        held.emplace_back(target);
        (i == 0   ? mediator().addESprite(target, 0)
         : i == 1 ? mediator().addEnemyBullet(target)
                  : mediator().addHeroBullet(target));
        target->removeFromParent();  // Only the list holds it now.
    }
    headless.step();
    mediator().freeCCArray();
    EXPECT_TRUE(mediator().enemies().empty());
    EXPECT_TRUE(mediator().enemyFire().empty());
    EXPECT_TRUE(mediator().heroFire().empty());
    for (const auto& target : held) {
        EXPECT_TRUE(target.expired());
    }
}

// ---- Clocks

TEST_F(BattleTest, TheFirstWaveComesOnTheFirstLiveFrameAndNoPatternRepeats) {
    // Indexed by pattern number: the time already on the wave clock after that pattern. Thirteen
    // entries cover patterns 0 to 12, the full range of tier 4.
    constexpr std::array<float, 13> kHeadStart{0.5f, 1.0f, 0.8f, 1.0f, 0.0f, 0.0f, 0.0f,
                                               0.8f, 0.0f, 0.5f, 0.8f, 1.0f, 0.5f};
    struct Case {
        int stage;
        int patterns;  // Tier + 9.
    };
    for (const Case& c : {Case{1, 10}, Case{4, 11}, Case{10, 12}, Case{12, 13}}) {
        SCOPED_TRACE(c.stage);
        resetGame();
        ASSERT_NE(enterBattle(headless, c.stage), nullptr);
        // Ready-go lets go during the actions of a step, after the controller has passed.
        while (GameDate::isPause) {
            headless.step();
        }
        // Before any wave the last pattern reads 0. As a pattern may not follow itself, 0 cannot
        // be the first one drawn.
        EXPECT_EQ(mediator().lastPattern(), 0);
        headless.step();
        EXPECT_NE(mediator().lastPattern(), 0) << "never pattern 0 first";
        // The first wave's head start for the next one.
        EXPECT_FLOAT_EQ(mediator().waveTime(), kHeadStart[mediator().lastPattern()]);

        // Drive the clock alone, one wave per tick (a rocket wave's second of delay included).
        std::set<int> seen;
        int previous = mediator().lastPattern();
        for (int wave = 0; wave < 300; ++wave) {
            mediator().tick(mediator().waveInterval() + 1.01f);
            // Removes what the wave brought, so that 300 waves do not pile up in the field.
            clearField();
            // A boss of the timetable would hold the wave clock until it died.
            GameDate::isBossTime = false;
            const int pattern = mediator().lastPattern();
            EXPECT_NE(pattern, previous);
            previous = pattern;
            seen.insert(pattern);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.patterns);
        // As many distinct patterns as expected, with the highest one below that count, means that
        // each number from 0 up was seen.
        EXPECT_EQ(*seen.rbegin(), c.patterns - 1);
        mediator().freeCCArray();
    }
}

TEST_F(BattleTest, TheTimetableBringsBossesAt60150And270AndStandsStillInBossTime) {
    ASSERT_NE(enterQuiet(), nullptr);
    // Ticks a second at a time and stops at the tick nearest to `seconds`. The half second of
    // slack keeps a small offset or rounding in the clock from adding or dropping a tick.
    auto runTo = [&](float seconds) {
        while (mediator().eventTime() + 0.5f < seconds) {
            mediator().tick(1.0f);
            // The bosses come and hold the clocks; here they are let go at once.
            GameDate::isBossTime = false;
        }
    };
    runTo(59.0f);
    EXPECT_EQ(mediator().eventIndex(), 1) << "the big enemy at 30 s";
    EXPECT_EQ(mediator().bossCount(), 0);
    runTo(60.0f);
    EXPECT_EQ(mediator().bossCount(), 1);
    EXPECT_NEAR(mediator().waveInterval(), 3.10f, 1e-5f);
    runTo(150.0f);
    EXPECT_EQ(mediator().bossCount(), 2);
    // A quarter of a second shorter than the 3.10 measured after the first boss.
    EXPECT_NEAR(mediator().waveInterval(), 2.85f, 1e-5f);

    GameDate::isBossTime = true;
    const float eventTime = mediator().eventTime();
    const float waveTime = mediator().waveTime();
    // Ten seconds would be enough for several waves at this interval, so a clock that still ran
    // would show clearly.
    mediator().tick(10.0f);
    EXPECT_FLOAT_EQ(mediator().eventTime(), eventTime);
    EXPECT_FLOAT_EQ(mediator().waveTime(), waveTime);
    GameDate::isBossTime = false;

    runTo(270.0f);
    EXPECT_EQ(mediator().bossCount(), 3);
    // Goes far beyond the last boss, so that ticks with no entry left to read are covered as well.
    runTo(400.0f);
    EXPECT_EQ(mediator().eventIndex(), 10) << "past the last entry the timetable stops";
}

}  // namespace
}  // namespace battletest
