/*
 * Checks how enemy shots move, when they leave the field and what they do to the hero, for the
 * straight EnemyBullet and the slowing EnemyBulletet2. The tests share a pattern: enter a still
 * battle, create a shot, hand it to the mediator and step the headless game frame by frame while
 * reading the shot's position or its dead flag. A shot that dies stays in the mediator's list
 * until a later pass removes and frees it, so a test that reads a shot after its death keeps its
 * own reference. Outside the hit test, the hero is parked low on the left, away from the paths
 * under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/battle/enemies/EnemyBullet.h"
#include "engine/base/RefPtr.h"
#include "tests/game/enemies/EnemyTest.h"

namespace battletest {
namespace {

using engine::Vec2;

constexpr float kRad = 0.017453292f;

// Where a shot is one frame after `from`.
Vec2 stepOf(EnemySpriteModel& shot, harness::Headless& headless) {
    const Vec2 from = shot.position();
    headless.step();
    return shot.position() - from;
}

TEST_F(EnemyTest, AShotStepsAlongItsAngleWithZeroStraightDownAndPositiveToTheLeft) {
    ASSERT_NE(enterStill(), nullptr);
    parkHero({40.0f, 60.0f});
    struct Case {
        float angle;
        Vec2 step;
    };
    // At speed 5 and 30 degrees the step is (-2.5, -4.33): the movement is the speed times (-sin,
    // -cos) of the angle.
    const float s30 = 5.0f * std::sin(30.0f * kRad);
    const float c30 = 5.0f * std::cos(30.0f * kRad);
    for (const Case& c :
         {Case{0.0f, {0.0f, -5.0f}}, Case{30.0f, {-s30, -c30}}, Case{-30.0f, {s30, -c30}},
          Case{90.0f, {-5.0f, 0.0f}}, Case{180.0f, {0.0f, 5.0f}}}) {
        SCOPED_TRACE(c.angle);
        EnemyBullet* shot = EnemyBullet::EBulletInit(3, {240.0f, 400.0f}, c.angle, 1, 5.0f);
        mediator().addEnemyBullet(shot);
        EXPECT_FLOAT_EQ(shot->rotation(), c.angle);
        for (int frame = 0; frame < 3; ++frame) {
            const Vec2 step = stepOf(*shot, headless);
            EXPECT_NEAR(step.x, c.step.x, 1e-3f);
            EXPECT_NEAR(step.y, c.step.y, 1e-3f);
        }
    }
}

TEST_F(EnemyTest, AShotGoesOnlyOnceAFullSizeOutsideThePlayArea) {
    ASSERT_NE(enterStill(), nullptr);
    parkHero({40.0f, 60.0f});
    const engine::Size size = EnemyBullet::EBulletInit(0, {}, 0.0f, 1, 0.0f)->contentSize();
    const float w = size.width;
    const float h = size.height;
    // With an empty image the cases "a width out" and "touching" would no longer lie on the two
    // sides of the edge.
    ASSERT_GT(w, 0.0f);
    struct Case {
        const char* name;
        bool ring;  // The slowing ring shot, whose top is where it was born when that is higher.
        Vec2 at;
        bool gone;
    };
    // The shots have no speed, so the birth point alone decides. For the straight shot the limit
    // itself counts as outside: at x = -w it goes, half a point further in it stays. The ring
    // shots born above 800 stay because their top limit moves up to their own start.
    const std::vector<Case> cases = {
        {"left, a width out", false, {-w, 400.0f}, true},
        {"left, touching", false, {-w + 0.5f, 400.0f}, false},
        {"right, a width out", false, {480.0f + w, 400.0f}, true},
        {"right, touching", false, {480.0f + w - 0.5f, 400.0f}, false},
        {"bottom, a height out", false, {240.0f, -h}, true},
        {"bottom, touching", false, {240.0f, -h + 0.5f}, false},
        {"top, a height out", false, {240.0f, 800.0f + h}, true},
        {"top, touching", false, {240.0f, 800.0f + h - 0.5f}, false},
        {"ring, a height above 800", true, {240.0f, 800.0f + h}, false},
        {"ring, far above 800", true, {240.0f, 1100.0f}, false},
        {"ring, left", true, {-w, 400.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held: one that is gone is freed in the pass that finds it.
        const engine::RefPtr<EnemyBullet> shot =
            c.ring ? EnemyBulletet2::eBulletetInit(0, 0, c.at, 0.0f, 100, 0.0f)
                   : EnemyBullet::EBulletInit(0, c.at, 0.0f, 1, 0.0f);
        mediator().addEnemyBullet(shot.get());
        headless.step();
        EXPECT_EQ(shot->isDead(), c.gone);
        clearField();
    }
}

TEST_F(EnemyTest, ShotsFiredUpwardsGoThroughTheTopOrTheirOwnStart) {
    ASSERT_NE(enterStill(), nullptr);
    parkHero({40.0f, 60.0f});
    struct Case {
        const char* name;
        engine::RefPtr<EnemyBullet> shot;  // Held: the controller frees it once it is gone.
        float top;
        // The ring shot must be more than its height above its limit, while for the straight one
        // exactly its height is enough.
        bool strict;
    };
    const std::vector<Case> cases = {
        {"straight", EnemyBullet::EBulletInit(1, {240.0f, 700.0f}, 180.0f, 1, 5.0f), 800.0f, false},
        {"ring born above",
         EnemyBulletet2::eBulletetInit(1, 0, {240.0f, 900.0f}, 180.0f, 100, 5.0f), 900.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mediator().addEnemyBullet(c.shot.get());
        const float h = c.shot->contentSize().height;
        float lastY = c.shot->positionY();
        // The cap on frames ends the loop even if the shot never dies, and the assertion after it
        // then fails.
        for (int frame = 0; frame < 100 && !c.shot->isDead(); ++frame) {
            lastY = c.shot->positionY();
            headless.step();
        }
        ASSERT_TRUE(c.shot->isDead());
        // It died on the first tick that found it past the line, without moving.
        EXPECT_FLOAT_EQ(c.shot->positionY(), lastY);
        EXPECT_TRUE(c.strict ? lastY - h > c.top : lastY - h >= c.top);
        // One step earlier it was not yet past the limit. With a height of 20, the straight shot
        // goes at 820, having been at 815 the frame before. The ring shot survives 920, where it
        // is exactly its height above 900, and goes at 925.
        EXPECT_TRUE(c.strict ? lastY - 5.0f - h <= c.top : lastY - 5.0f - h < c.top);
    }
}

TEST_F(EnemyTest, ARingOfSlowingShotsCrawlsOnInTheSameDirections) {
    ASSERT_NE(enterStill(), nullptr);
    parkHero({40.0f, 60.0f});
    std::vector<EnemyBulletet2*> ring;
    for (int k = 0; k < 12; ++k) {
        // The 2 is the number of delay steps of 0.2 s before the shot slows down. The tests above
        // pass 100, which puts the slowdown 20 s away and out of their reach.
        ring.push_back(EnemyBulletet2::eBulletetInit(4, 0, {240.0f, 500.0f},
                                                     30.0f * static_cast<float>(k), 2, 5.0f));
        mediator().addEnemyBullet(ring.back());
    }
    // Measures a single frame for all twelve shots, and that frame counts towards their age. The
    // direction must stay the same in both phases; just the length of the step changes.
    auto expectSteps = [&](float speed) {
        std::vector<Vec2> from;
        for (EnemyBulletet2* shot : ring) {
            from.push_back(shot->position());
        }
        headless.step();
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE(k);
            const float a = 30.0f * static_cast<float>(k) * kRad;
            const Vec2 step = ring[k]->position() - from[k];
            EXPECT_NEAR(step.x, -speed * std::sin(a), 1e-3f);
            EXPECT_NEAR(step.y, -speed * std::cos(a), 1e-3f);
        }
    };
    expectSteps(5.0f);
    headless.advance(0.3f);
    expectSteps(5.0f);  // 0.32 s: still fast.
    headless.advance(0.1f);
    expectSteps(1.5f);  // Past the 0.4 s of two delay steps.
    for (EnemyBulletet2* shot : ring) {
        EXPECT_EQ(shot->getType(), EntityType::kOrdinary);
    }
}

TEST_F(EnemyTest, AShotCostsTheHeroItsAttackOnceAndABlastClearsShots) {
    struct Case {
        const char* name;
        bool ring;
        float attack;
    };
    for (const Case& c : {Case{"straight", false, 10.0f}, Case{"ring", true, 5.0f}}) {
        SCOPED_TRACE(c.name);
        resetGame();
        ASSERT_NE(enterStill(), nullptr);
        const Vec2 at = hero().position();
        // The return type is written out because the two branches return pointers to different
        // classes.
        auto make = [&](Vec2 position) -> EnemySpriteModel* {
            if (c.ring) {
                return EnemyBulletet2::eBulletetInit(2, 0, position, 0.0f, 1, 0.0f);
            }
            return EnemyBullet::EBulletInit(2, position, 0.0f, 1, 0.0f);
        };
        EnemySpriteModel* onHero = make(at);
        EnemySpriteModel* aside = make({400.0f, 600.0f});
        mediator().addEnemyBullet(onHero);
        mediator().addEnemyBullet(aside);
        EXPECT_FLOAT_EQ(onHero->getAttackHP(), c.attack);
        headless.step();
        EXPECT_FLOAT_EQ(ui().getHp(), 100.0f - c.attack * ui().hurtScale());
        EXPECT_TRUE(onHero->isDead());
        // The hit marks the shot dead, and the next pass takes it off the list. The shot may be
        // freed by then, so its pointer is looked up but no longer read. The unchanged health
        // shows that it did not strike twice.
        headless.step();
        EXPECT_FALSE(mediator().enemyFire().contains(onHero));
        EXPECT_FLOAT_EQ(ui().getHp(), 100.0f - c.attack * ui().hurtScale());

        // The rectangle runs from 350 to 450 and from 550 to 650, with the second shot at its
        // centre.
        mediator().eBulletCollisionRect({350.0f, 550.0f, 100.0f, 100.0f});
        EXPECT_TRUE(aside->isDead());
        clearGame();
    }
}

}  // namespace
}  // namespace battletest
