#include <gtest/gtest.h>

#include <climits>

#include "Classes/battle/hero/BigBoom.h"
#include "Classes/battle/hero/Boom.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "engine/scene/Label.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

TEST_F(BattleTest, TheBombGrowsFromTheHeroToCoverTheScreenAndGoes) {
    ASSERT_NE(enterQuiet(), nullptr);
    // Held by the test, as the bomb is still asked for its size and looked up after the battle has
    // dropped it.
    const engine::RefPtr<BigBoom> bomb(BigBoom::BigBoomInit());
    mediator().addHeroBullet(bomb.get());
    EXPECT_EQ(bomb->position(), hero().position());
    ASSERT_NE(bomb->ring(), nullptr);
    EXPECT_EQ(bomb->ring()->parent(), &ui());
    headless.step();
    EXPECT_FLOAT_EQ(bomb->getCollisionRect().size.width, 115.0f);

    // Its size follows its scale as each tick finds it, a frame behind the growth.
    headless.step(29);
    EXPECT_EQ(bomb->ring(), nullptr) << "the first growth ended after 0.5 s";
    EXPECT_EQ(bomb->stepCount(), 1);
    headless.step();
    EXPECT_NEAR(bomb->getCollisionRect().size.width, 230.0f, 0.5f);
    // Step 75, or 1.25 s. The bomb is marked dead here but leaves the list one step later, when
    // its width reads 16 × 115 = 1840.
    headless.step(44);
    EXPECT_TRUE(bomb->isDead()) << "gone 1.25 s after it started";
    headless.step();
    EXPECT_FLOAT_EQ(bomb->getCollisionRect().size.width, 1840.0f);
    EXPECT_FALSE(mediator().heroFire().contains(bomb.get()));
}

TEST_F(BattleTest, TheBombSweepsEnemyShotsButLeavesPickUps) {
    ASSERT_NE(enterQuiet(), nullptr);
    const Vec2 near = hero().position() + Vec2(30.0f, 30.0f);
    const engine::RefPtr<Target> shot = Target::create(near, {10.0f, 10.0f});
    // Differs from the shot beside it only in its type, 1 and not -1, so the type alone must spare
    // it.
    const engine::RefPtr<Target> pickUp = Target::create(near, {10.0f, 10.0f}, 1);
    const engine::RefPtr<Target> far = Target::create({240.0f, 780.0f}, {10.0f, 10.0f});
    for (Target* fire : {shot.get(), pickUp.get(), far.get()}) {
        mediator().addEnemyBullet(fire);
    }
    mediator().addHeroBullet(BigBoom::BigBoomInit());
    headless.step(3);
    ASSERT_FALSE(shot->hits.empty());
    EXPECT_TRUE(shot->hits[0].consumed);
    EXPECT_FLOAT_EQ(shot->hits[0].damage, 1.0f);
    EXPECT_FALSE(mediator().enemyFire().contains(shot.get()));
    EXPECT_TRUE(far->hits.empty()) << "not reached yet";
    // Longer than the bomb's 1.25 s, so it has reached its full size and gone, and anything still
    // without a hit was left out on purpose.
    headless.advance(1.3f);
    EXPECT_FALSE(far->hits.empty());
    EXPECT_TRUE(pickUp->hits.empty());
    EXPECT_TRUE(mediator().enemyFire().contains(pickUp.get()));
}

TEST_F(BattleTest, BlastsWearDownEnemiesEveryFrameOfOverlap) {
    struct Case {
        const char* name;
        bool big;
        int framesToKill;  // 90 hit points at tier 1.
    };
    // The bomb needs 60 frames for 90 hit points, about 1.5 a frame, well within its 75 frames of
    // life. The boss blast takes all 90 in its first frame.
    for (const Case& c : {Case{"bomb skill", true, 60}, Case{"boss blast", false, 1}}) {
        SCOPED_TRACE(c.name);
        // The loop runs two battles within one test, so the second needs the fresh start that
        // SetUp gave the first.
        resetGame();
        ASSERT_NE(enterQuiet(), nullptr);
        const engine::RefPtr<Target> enemy =
            Target::create(hero().position() + Vec2(0.0f, 75.0f), {40.0f, 40.0f}, -1, 90.0f);
        mediator().addESprite(enemy.get(), 0);
        if (c.big) {
            mediator().addHeroBullet(BigBoom::BigBoomInit());
        } else {
            mediator().BoomBoom();
        }
        headless.step(c.framesToKill - 1);
        EXPECT_FALSE(enemy->isDead());
        EXPECT_EQ(static_cast<int>(enemy->hits.size()), c.framesToKill - 1) << "off the hero";
        headless.step();
        EXPECT_TRUE(enemy->isDead());
        mediator().freeCCArray();
    }
}

TEST_F(BattleTest, ABombOfAFrozenBattleIsDroppedWithItsRing) {
    ASSERT_NE(enterQuiet(), nullptr);
    GameDate::isPause = true;
    // Weak, so that the test itself does not keep the bomb alive. It may still be used up to the
    // next step, before the engine lets go of new objects nobody has taken.
    const engine::WeakPtr<BigBoom> bomb(BigBoom::BigBoomInit());
    const engine::WeakPtr<engine::Sprite> ring(bomb.get()->ring());
    mediator().addHeroBullet(bomb.get());
    // A frozen battle takes in no fire, so nothing owns the bomb. Its ring was made along with it
    // and must go too, not stay behind on the screen.
    EXPECT_TRUE(mediator().heroFire().empty());
    headless.step(40);
    EXPECT_TRUE(bomb.expired());
    EXPECT_TRUE(ring.expired());
}

TEST_F(BattleTest, TheBombButtonFiresOneBlastPerChargeAndNoneWithout) {
    Common::setIntegerForKey("boom", 1, true);
    ASSERT_NE(enterQuiet(), nullptr);
    // The second press finds the store at 0 and must do nothing.
    headless.tap({50.0f, 50.0f});
    headless.tap({50.0f, 50.0f});
    int bombs = 0;
    for (EnemySpriteModel* entity : mediator().heroFire()) {
        bombs += dynamic_cast<BigBoom*>(entity) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(Common::getIntegerForKey("boom"), 0);
    EXPECT_EQ(ui().boomLabel()->string(), "0");

    // Changed while the battle runs: the button goes by the store at each press, not by a count
    // taken on entry.
    Common::setIntegerForKey("boom", 2, true);
    headless.tap({50.0f, 50.0f});
    headless.tap({50.0f, 50.0f});
    bombs = 0;
    for (EnemySpriteModel* entity : mediator().heroFire()) {
        bombs += dynamic_cast<BigBoom*>(entity) != nullptr ? 1 : 0;
    }
    // The first bomb still counts, as the taps come before its 1.25 s are over: 1 + 2 = 3.
    EXPECT_EQ(bombs, 3) << "two presses, two blasts of their own";
}

// Only an edited or damaged store holds a negative charge: it shows and counts as none, is said
// once, and no button spends it.
TEST_F(BattleTest, NegativeStoredChargesReadAsNone) {
    Common::setIntegerForKey("boom", -4, true);
    // The lowest int there is, where taking one away or changing the sign would overflow.
    Common::setIntegerForKey("light", INT_MIN, true);
    ASSERT_NE(enterQuiet(), nullptr);
    headless.tap({50.0f, 50.0f});
    headless.tap({430.0f, 50.0f});
    EXPECT_TRUE(mediator().heroFire().empty());
    EXPECT_EQ(ui().boomLabel()->string(), "0");
    EXPECT_EQ(ui().lightLabel()->string(), "0");
    EXPECT_EQ(Common::getIntegerForKey("boom"), 0);
    EXPECT_EQ(Common::getIntegerForKey("light"), 0);
    // One line for each of the two keys, although entering, tapping and the checks above read them
    // several times.
    EXPECT_EQ(headless.countLogLines("below 0"), 2u);
}

}  // namespace
}  // namespace battletest
