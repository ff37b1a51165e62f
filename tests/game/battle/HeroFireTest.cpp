/*
 * Fires the hero's shots, wing planes and rocket pods and follows them by stepping the battle.
 * What was fired is read back from the mediator's hero-fire list, which the tests filter by type
 * and empty before they count. Times are turned into numbers of firings or steps, so the
 * expectations depend on the 60 steps a second of the test clock. Shots that must be looked at
 * after leaving the battle are held by a counted reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/battle/hero/HeroBullet.h"
#include "Classes/battle/hero/HeroPlaneWing.h"
#include "Classes/battle/hero/HeroRocket.h"
#include "Classes/battle/hero/RocketBullet.h"
#include "Classes/battle/hero/WingBullet.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "engine/scene/Label.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// Filters the mediator's list by type and keeps its order. The pointers own nothing, so collect
// them again after stepping instead of keeping them.
template <class Shot>
std::vector<Shot*> heroFireOf() {
    std::vector<Shot*> found;
    for (EnemySpriteModel* entity : mediator().heroFire()) {
        if (auto* shot = dynamic_cast<Shot*>(entity)) {
            found.push_back(shot);
        }
    }
    return found;
}

// Angle 0 is straight up and a positive angle leans right, so x takes the sine and y the cosine.
// At 15 degrees a step of 9 points moves a shot by about (2.33, 8.69). The rocket is given 30
// degrees and still goes straight up.
TEST_F(BattleTest, ShotsStepAlongTheirAngleAndGoAtTheTop) {
    ASSERT_NE(enterStill(), nullptr);
    const float s15 = std::sin(15.0f * 0.017453292f);
    const float c15 = std::cos(15.0f * 0.017453292f);
    struct Case {
        const char* name;
        engine::RefPtr<EnemySpriteModel> shot;
        Vec2 step;
    };
    const std::vector<Case> cases = {
        {"hero, straight up",
         HeroBullet::HBulletInit(0, 0, {100.0f, 300.0f}, 0.0f, 15.0f),
         {0.0f, 9.0f}},
        {"hero, 15 degrees",
         HeroBullet::HBulletInit(1, 0, {100.0f, 300.0f}, 15.0f, 15.0f),
         {9.0f * s15, 9.0f * c15}},
        {"wing, -15 degrees",
         WingBullet::WBulletInit(1, {100.0f, 300.0f}, -15.0f, 0),
         {-8.0f * s15, 8.0f * c15}},
        {"rocket, any angle",
         RocketBullet::RBulletInit(9, 0, {100.0f, 300.0f}, 30.0f, 20.0f),
         {0.0f, 9.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySpriteModel* shot = c.shot.get();
        mediator().addHeroBullet(shot);
        headless.step();
        EXPECT_NEAR(shot->positionX(), 100.0f + c.step.x, 1e-3f);
        EXPECT_NEAR(shot->positionY(), 300.0f + c.step.y, 1e-3f);
        // Its top edge past 800 and it is gone.
        const float halfHeight = shot->getCollisionRect().size.height / 2.0f;
        int frames = 1;
        while (!shot->isDead() && frames < 200) {
            headless.step();
            ++frames;
        }
        EXPECT_GT(shot->positionY() + halfHeight, 800.0f);
        // Taking the last step back puts the top edge at or under 800, which proves that the shot
        // died on the first frame past the edge and not later.
        EXPECT_LE(shot->positionY() - c.step.y + halfHeight, 800.0f);
        // Dying and leaving are separate: the dead shot is out of the scene after one more step.
        // The case's reference keeps it readable.
        headless.step();
        EXPECT_EQ(shot->parent(), nullptr);
    }
}

TEST_F(BattleTest, WingPlanesFireEveryFifteenHundredthsAndSpreadForSixSeconds) {
    GameDate::enemyNum = 3;
    ASSERT_NE(enterQuiet(), nullptr);
    HeroPlaneWing* left = hero().leftWing();
    HeroPlaneWing* right = hero().rightWing();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->kind(), 2);
    EXPECT_TRUE(right->isFlippedX());
    mediator().freeCCArray();

    headless.advance(0.3f);  // Two firings.
    std::vector<WingBullet*> shots = heroFireOf<WingBullet>();
    // Two firings of two planes with one shot each.
    ASSERT_EQ(shots.size(), 4u);
    for (WingBullet* shot : shots) {
        EXPECT_FLOAT_EQ(shot->getAttackHP(), 17.0f);
        EXPECT_FLOAT_EQ(shot->rotation(), 0.0f);
    }

    hero().addWing();
    mediator().freeCCArray();
    headless.advance(0.15f);
    shots = heroFireOf<WingBullet>();
    // One firing now gives three shots per plane, fanned out by addWing().
    ASSERT_EQ(shots.size(), 6u);
    const Vec2 leftNose = hero().convertToWorldSpace(left->position());
    std::vector<float> angles;
    for (WingBullet* shot : shots) {
        if (std::fabs(shot->positionX() - leftNose.x) < 10.0f) {
            angles.push_back(shot->rotation());
        }
    }
    EXPECT_EQ(angles, (std::vector<float>{5.0f, 0.0f, -5.0f}));

    // The spread has already run for 0.15 seconds. This brings it to 5.85, just under six, and the
    // next 0.3 to 6.15, just past it.
    headless.advance(5.7f);
    EXPECT_TRUE(left->isSpreadOn());
    headless.advance(0.3f);
    EXPECT_FALSE(left->isSpreadOn());
    mediator().freeCCArray();
    headless.advance(0.15f);
    EXPECT_EQ(heroFireOf<WingBullet>().size(), 2u);

    // A frozen battle drops their shots; the timers go on.
    GameDate::isPause = true;
    mediator().freeCCArray();
    headless.advance(0.3f);
    EXPECT_TRUE(mediator().heroFire().empty());
}

TEST_F(BattleTest, TheLightningButtonLaunchesTenPodsThatRiseFireAndLeave) {
    ASSERT_NE(enterQuiet(), nullptr);
    headless.tap({430.0f, 50.0f});
    std::vector<HeroRocket*> pods = heroFireOf<HeroRocket>();
    ASSERT_EQ(pods.size(), 10u);
    EXPECT_EQ(Common::getIntegerForKey("light"), 2);
    EXPECT_EQ(ui().lightLabel()->string(), "2");
    // The bounds start at the opposite edges of the 480-point width, so the first pod replaces
    // both.
    float left = 480.0f;
    float right = 0.0f;
    for (HeroRocket* pod : pods) {
        left = std::min(left, pod->positionX());
        right = std::max(right, pod->positionX());
    }
    EXPECT_LT(left, 30.0f);
    EXPECT_GT(right, 450.0f);

    // Follow pod 0: its rise, its rockets, its way out.
    const engine::RefPtr<HeroRocket> pod(pods[0]);
    const Vec2 start = HeroRocket::startPosition(0);
    // The tap's second step already ticked the pods once.
    headless.step(41);
    EXPECT_TRUE(pod->isRising());
    // The 43rd tick ends the rise: one from the tap, 41 above and this one. At an even pace the
    // 258 points are 6 a tick.
    headless.step();
    EXPECT_TRUE(pod->isFiring());
    EXPECT_FLOAT_EQ(pod->positionY(), start.y + 258.0f);

    // Weak references do not keep spent rockets alive. A rocket that is gone no longer matches, so
    // a new one at the same address still counts as new.
    std::vector<engine::WeakPtr<RocketBullet>> seen;
    auto isNew = [&](RocketBullet* rocket) {
        for (const auto& old : seen) {
            if (old.get() == rocket) {
                return false;
            }
        }
        return true;
    };
    int steps = 0;
    while (!pod->isLeaving() && steps < 600) {
        headless.step();
        ++steps;
        for (RocketBullet* rocket : heroFireOf<RocketBullet>()) {
            // Rockets fly straight up, so their x tells which pod fired them. Those within a point
            // of pod 0's column are its own.
            if (std::fabs(rocket->positionX() - start.x) < 1.0f && isNew(rocket)) {
                seen.emplace_back(rocket);
            }
        }
    }
    EXPECT_NEAR(static_cast<float>(steps) / 60.0f, 5.5f, 0.35f);
    EXPECT_EQ(seen.size(), 16u);
    // The step count carries on from the firing loop, so 1200 is the limit for both together.
    while (!pod->isDead() && steps < 1200) {
        headless.step();
        ++steps;
    }
    EXPECT_GE(pod->positionY(), 900.0f);
}

TEST_F(BattleTest, APodIsNeverUsedUpByTheEnemiesItCrosses) {
    ASSERT_NE(enterQuiet(), nullptr);
    HeroRocket* pod = HeroRocket::HRocketInit(0);
    const engine::RefPtr<Target> enemy =
        Target::create(pod->position() + Vec2(0.0f, 12.0f), {60.0f, 60.0f});
    mediator().addESprite(enemy.get(), 0);
    mediator().addHeroBullet(pod);
    headless.step(3);
    // Three steps of contact give at least three hits: the pod strikes again on each step and
    // outlives them.
    ASSERT_GE(enemy->hits.size(), 3u);
    for (const Target::Hit& hit : enemy->hits) {
        EXPECT_FLOAT_EQ(hit.damage, 50.0f);
    }
    EXPECT_FALSE(pod->isDead());
}

}  // namespace
}  // namespace battletest
