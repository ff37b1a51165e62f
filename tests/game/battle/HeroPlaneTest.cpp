/*
 * Drives the hero plane through its public calls and through touches, and checks volleys, timed
 * boosts, shield, magnet, level purchases, steering and stored values. Volleys are fired by a
 * direct call and compared with tables before a step can move the shots. Timed effects are probed
 * shortly before and shortly after their end. Stored levels are written before the battle is
 * entered, because the hero takes them up on entry, and loops that need a fresh store call
 * resetGame() first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/battle/hero/HeroBullet.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/tools/NumberNode.h"
#include "Classes/tools/Tip.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// The streams of each shot type as the volley lays them out: offset from the nose, angle.
constexpr BulletStream kStreams[4][7] = {
    {{-35, -20, 0},
     {35, -20, 0},
     {-15, 10, 0},
     {15, 10, 0},
     {0, 35, 0},
     {-50, -50, 0},
     {50, -50, 0}},
    {{-25, -30, -10},
     {25, -30, 10},
     {-15, 20, 0},
     {15, 20, 0},
     {-40, -60, -10},
     {40, -60, 10},
     {0, 60, 0}},
    {{-20, -20, 15},
     {20, -20, -15},
     {-40, -20, -15},
     {40, -20, 15},
     {0, 20, 0},
     {-25, 20, 0},
     {25, 20, 0}},
    {{-25, -30, -10},
     {25, -30, 10},
     {-15, 20, 0},
     {15, 20, 0},
     {-40, -60, -10},
     {40, -60, 10},
     {0, 60, 0}},
};
// Image variant of each stream in the full volley, in the order of kStreams. Type 2, stream 5 is
// 1, so that shot shows 2_bullet_1.png. In ordinary volleys the variant is 0 throughout.
constexpr int kFullVolleyVariants[4][7] = {
    {1, 1, 0, 0, 1, 0, 0}, {1, 1, 0, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1, 1}, {1, 1, 0, 0, 0, 0, 1}};

// Call this before entering the battle. Writing the store does not by itself change a hero already
// in play.
void storeAllLevels(int level) {
    for (int type = 0; type < 4; ++type) {
        Common::setIntegerForKey("B_lv_" + std::to_string(type), level, true);
    }
}

std::string bulletFrame(int type, int variant) {
    char name[32];
    std::snprintf(name, sizeof name, "%d_bullet_%d.png", type, variant);
    return name;
}

// One volley, fired now: the shots it added to the hero-fire list.
std::vector<HeroBullet*> fireVolley() {
    const std::size_t before = mediator().heroFire().size();
    // Calls the firing tick directly, without stepping the battle, so the shots are still at their
    // starting points when they are compared.
    hero().addBulletTick(0.2f);
    std::vector<HeroBullet*> shots;
    // New shots are appended, so those from the old size onwards are this volley. An entry of
    // another type becomes null, which expectVolley() rejects.
    for (std::size_t i = before; i < mediator().heroFire().size(); ++i) {
        shots.push_back(dynamic_cast<HeroBullet*>(mediator().heroFire().at(i)));
    }
    return shots;
}

// Every shot of a volley: where it starts, its angle, attack and image.
void expectVolley(int type, int level, int count, bool full) {
    SCOPED_TRACE("type " + std::to_string(type) + " level " + std::to_string(level));
    const std::vector<HeroBullet*> shots = fireVolley();
    // The full volley is seven shots although the hero then counts nine streams. The caller's
    // count is used only for ordinary volleys.
    ASSERT_EQ(static_cast<int>(shots.size()), full ? 7 : count);
    const Vec2 nose = hero().position() + Vec2(0.0f, 0.6f * hero().contentSize().height);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        BulletStream stream = kStreams[type][i];
        // A volley of three keeps the table's two outer shots and puts the third in the middle.
        // For type 0 the offset (-15, 10) gives way to (0, 20).
        if (i == 2 && count < 4) {
            stream = {0, 20, 0};  // The centre shot of the smallest volley.
        }
        const HeroBullet* shot = shots[i];
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->position(),
                  nose + Vec2(static_cast<float>(stream.dx), static_cast<float>(stream.dy)))
            << "stream " << i;
        EXPECT_FLOAT_EQ(shot->rotation(), static_cast<float>(stream.angle));
        // Attack starts at 15 and grows by 3 a level, which makes 39 at level 9.
        EXPECT_FLOAT_EQ(shot->getAttackHP(), 15.0f + 3.0f * static_cast<float>(level - 1));
        const int variant = full ? kFullVolleyVariants[type][i] : 0;
        EXPECT_EQ(shot->displayFrame(), engine::SpriteFrameCache::instance().spriteFrameByName(
                                            bulletFrame(type, variant)));
    }
}

// Streams grow in bands of levels: three at 1 and 2, four from 3 to 5, five or six from 6 to 8 and
// seven at 9. The cases sit at the ends of the bands, where an off-by-one would show.
TEST_F(BattleTest, EachLevelAndTypeFiresItsVolley) {
    struct Case {
        int level;
        int streams;        // Types 0 and 2.
        int angledStreams;  // Types 1 and 3.
    };
    for (const Case& c : {Case{1, 3, 3}, Case{2, 3, 3}, Case{3, 4, 4}, Case{5, 4, 4}, Case{6, 5, 6},
                          Case{8, 5, 6}, Case{9, 7, 7}}) {
        resetGame();
        storeAllLevels(c.level);
        ASSERT_NE(enterQuiet(), nullptr);
        for (int type = 0; type < 4; ++type) {
            hero().changeBullet(type);
            const int count = type == 1 || type == 3 ? c.angledStreams : c.streams;
            EXPECT_EQ(hero().streamCount(), count);
            expectVolley(type, c.level, count, false);
        }
        mediator().freeCCArray();
    }
}

TEST_F(BattleTest, TheFullVolleyOfABoostAtLevelNineLastsFiveSeconds) {
    storeAllLevels(9);
    ASSERT_NE(enterStill(), nullptr);
    hero().changeBullet(2);
    headless.advance(5.1f);  // The change's own (empty) boost is over.
    hero().addBullet(4);
    // Nine streams select the full volley with its mixed images. At level 9 the hero has seven
    // without the boost, so the number of shots stays the same and only the images tell the two
    // apart.
    EXPECT_EQ(hero().streamCount(), 9);
    expectVolley(2, 9, 9, true);
    // The boost is probed at 4.9 and at 5.1 seconds, on both sides of its five.
    headless.advance(4.9f);
    EXPECT_EQ(hero().streamCount(), 9);
    headless.advance(0.2f);
    EXPECT_EQ(hero().streamCount(), 7);
    EXPECT_FALSE(hero().isBoostOn());
    expectVolley(2, 9, 7, false);
}

TEST_F(BattleTest, ASecondBoostRestartsTheFiveSeconds) {
    ASSERT_NE(enterStill(), nullptr);
    hero().addBullet(3);
    EXPECT_EQ(hero().streamCount(), 7);
    EXPECT_EQ(ui().fireCount(), 7) << "the pips show the boosted streams";
    headless.advance(4.0f);
    // The second boost comes four seconds into the first. The next check is at 8.9 seconds, when
    // the first would be long over, and still finds seven streams: the time starts again but the
    // boosts do not add up.
    hero().addBullet(3);
    headless.advance(4.9f);
    EXPECT_EQ(hero().streamCount(), 7);
    headless.advance(0.2f);
    EXPECT_EQ(hero().streamCount(), 3);
    // The pips are not the number of streams: three plain streams light one pip, the boosted seven
    // light seven.
    EXPECT_EQ(ui().fireCount(), 1);
    const std::vector<HeroBullet*> shots = fireVolley();
    EXPECT_EQ(shots.size(), 3u);
}

TEST_F(BattleTest, TheShieldLastsByItsUpgradeAndTakesEveryBlow) {
    for (int upgrade : {0, 9}) {
        SCOPED_TRACE(upgrade);
        resetGame();
        Common::setIntegerForKey("protectTiem", upgrade, true);
        ASSERT_NE(enterQuiet(), nullptr);
        // Half a second per upgrade: 5 seconds without one and 9.5 at upgrade 9.
        const float duration = 5.0f + 0.5f * static_cast<float>(upgrade);
        hero().addProtect();
        EXPECT_NE(hero().getChildByTag(HeroPlane::kShieldTag), nullptr);
        // A boss's body blow costs nothing behind the shield.
        Target* boss = Target::create(hero().position(), {80.0f, 80.0f}, 0);
        mediator().addESprite(boss, 0);
        headless.step(3);
        EXPECT_FLOAT_EQ(ui().getHp(), 100.0f);
        // The boss has to go before the wait. If it still touched the plane when the shield ends,
        // it would cost health and spoil the exact figure checked below.
        boss->removeFromParent();
        mediator().freeCCArray();

        // The three steps above took 0.05 seconds, so this stops 0.05 before the end, and the next
        // 0.15 goes 0.1 past it.
        headless.advance(duration - 0.1f);
        EXPECT_TRUE(hero().isShieldOn());
        headless.advance(0.15f);
        EXPECT_FALSE(hero().isShieldOn());
        EXPECT_EQ(hero().getChildByTag(HeroPlane::kShieldTag), nullptr);
        EXPECT_NE(engine::TextureCache::instance().textureForKey("protect.png"), nullptr)
            << "kept for the next shield";
        // The same hero can be hurt again. A blow of 10 is scaled by 0.9 and costs 9, leaving 91.
        hero().hurt(10.0f);
        EXPECT_FLOAT_EQ(ui().getHp(), 91.0f);
    }
}

TEST_F(BattleTest, TheMagnetLastsSixSecondsAndAnotherLengthensIt) {
    ASSERT_NE(enterStill(), nullptr);
    hero().getPropItem(-2.5f);
    EXPECT_TRUE(GameDate::isMagnet);
    headless.advance(1.0f);
    hero().getPropItem(-2.5f);
    // The first magnet alone would end at 6 seconds. The second, taken at 1, adds 2.5 and moves
    // the end to 8.5. The checks at 8.4 and 8.6 tell this apart from a restart, which would end at
    // 7.
    headless.advance(7.4f);
    EXPECT_TRUE(GameDate::isMagnet);
    headless.advance(0.2f);
    EXPECT_FALSE(GameDate::isMagnet);

    // A magnet still on when the battle goes does not follow into the next one.
    hero().getPropItem(-2.5f);
    headless.run(engine::Scene::create());
    EXPECT_FALSE(GameDate::isMagnet);
}

TEST_F(BattleTest, BuyingAShotLevelNeedsItsFullPrice) {
    struct Case {
        int level;
        int gold;
        bool bought;
    };
    for (const Case& c :
         {Case{1, 500, true}, Case{1, 499, false}, Case{8, 8000, true}, Case{9, 100000, false}}) {
        SCOPED_TRACE(c.level);
        resetGame();
        Common::setIntegerForKey("B_lv_0", c.level, true);
        Play* battle = enterQuiet();
        ASSERT_NE(battle, nullptr);
        // Sets only the gold in play. The stored amount stays at 500 until a purchase writes it,
        // which is why the refused cases below expect 500 in the store whatever c.gold is.
        GameDate::gold = c.gold;
        const int price = HeroPlane::shotPrice(c.level);
        // The shot-level button of the HUD.
        headless.tap({446.0f, 775.0f});

        // The first two cases pin the price of level 1 at exactly 500, with one coin less refused.
        // Level 9 is the last, so no amount of gold buys another.
        const int level = c.bought ? c.level + 1 : c.level;
        EXPECT_EQ(hero().shotLevel(0), level);
        EXPECT_EQ(GameDate::gold, c.bought ? c.gold - price : c.gold);
        EXPECT_EQ(Common::getIntegerForKey("B_lv_0"), level);
        EXPECT_EQ(Common::getIntegerForKey("Gold"), c.bought ? c.gold - price : 500);
        EXPECT_FLOAT_EQ(hero().shotAttack(), 15.0f + 3.0f * static_cast<float>(level - 1));
        const std::vector<NumberNode*> flyUps = headless.findAllOf<NumberNode>();
        const std::vector<Tip*> tips = headless.findAllOf<Tip>();
        EXPECT_EQ(flyUps.size(), c.bought ? 1u : 0u);
        // A refusal for lack of gold shows a tip. At the top level the button stays silent, with
        // neither tip nor fly-up number.
        EXPECT_EQ(tips.size(), !c.bought && c.level < 9 ? 1u : 0u);
        if (!flyUps.empty()) {
            EXPECT_EQ(flyUps[0]->parent(), battle);
        }
        mediator().freeCCArray();
    }
}

TEST_F(BattleTest, ThePlaneFollowsTheFingersMovementAndStaysOnTheScreen) {
    ASSERT_NE(enterQuiet(), nullptr);
    ASSERT_EQ(hero().position(), Vec2(240.0f, 150.0f));
    // Only the difference counts: the finger moves by (50, 30), which takes the plane from (240,
    // 150) to (290, 180), although the touch began far away from it.
    headless.drag({{100.0f, 100.0f}, {150.0f, 130.0f}});
    EXPECT_EQ(hero().position(), Vec2(290.0f, 180.0f)) << "moved by the finger, no jump";
    EXPECT_EQ(hero().muzzleFlash()->position(), Vec2(290.0f, 190.0f));

    // Far past the edges, and from outside the design area (a window's border).
    headless.drag({{300.0f, 300.0f}, {900.0f, 1500.0f}});
    EXPECT_EQ(hero().position(), Vec2(480.0f, 800.0f));
    headless.drag({{-40.0f, 900.0f}, {-900.0f, -1500.0f}});
    EXPECT_EQ(hero().position(), Vec2(0.0f, 0.0f));
    // Straight up past the top, as a new player tries it: held at the edge, and it comes back
    // down with the finger at once.
    headless.drag({{240.0f, 300.0f}, {240.0f, 700.0f}, {240.0f, 1200.0f}, {240.0f, 1100.0f}});
    // From y = 0 the finger's moves give 400, then 900 held at 800, then 700. The part beyond the
    // edge is dropped, not saved up, or the plane would still be at 800.
    EXPECT_EQ(hero().position(), Vec2(0.0f, 700.0f));
}

TEST_F(BattleTest, OneFingerSteersAndButtonsKeepTheirTouches) {
    ASSERT_NE(enterQuiet(), nullptr);
    headless.touchDown({100.0f, 300.0f}, 0);
    headless.touchDown({400.0f, 500.0f}, 1);
    headless.touchMove({300.0f, 700.0f}, 1);
    EXPECT_EQ(hero().position(), Vec2(240.0f, 150.0f)) << "a second finger does not steer";
    // The first finger still steers while the second is down: (10, 10) from (240, 150) gives (250,
    // 160).
    headless.touchMove({110.0f, 310.0f}, 0);
    EXPECT_EQ(hero().position(), Vec2(250.0f, 160.0f));
    headless.touchUp({110.0f, 310.0f}, 0);
    headless.touchUp({300.0f, 700.0f}, 1);
    // Once the first finger is gone the next one steers.
    headless.drag({{200.0f, 200.0f}, {190.0f, 200.0f}}, 2);
    EXPECT_EQ(hero().position(), Vec2(240.0f, 160.0f));

    // A touch that begins on the bomb button belongs to the button, even on the field.
    headless.drag({{50.0f, 50.0f}, {240.0f, 400.0f}, {260.0f, 420.0f}});
    EXPECT_EQ(hero().position(), Vec2(240.0f, 160.0f));
    EXPECT_EQ(Common::getIntegerForKey("boom"), 3) << "ended off the button: no bomb";
}

// Spoils five stored values in different ways: below the range, above it and not a number at all.
// A bad value is replaced by its first-run value, not moved to the nearest limit, so a level of 12
// becomes 1 and not 9.
TEST_F(BattleTest, StoredLevelsOutOfRangeFallBackToTheFirstRunValues) {
    Common::setIntegerForKey("B_lv_0", 0, true);
    Common::setIntegerForKey("B_lv_1", 12, true);
    Common::setStringForKey("B_lv_2", "lots");
    Common::setIntegerForKey("protectTiem", 40, true);
    Common::setIntegerForKey("Hplv", -3, true);
    ASSERT_NE(enterQuiet(), nullptr);
    for (int type = 0; type < 3; ++type) {
        EXPECT_EQ(hero().shotLevel(type), 1);
    }
    EXPECT_FLOAT_EQ(hero().shieldDuration(), 5.0f);
    EXPECT_FLOAT_EQ(ui().hurtScale(), 0.9f);
    // One log line for each of the five spoiled keys, the text value included.
    EXPECT_EQ(headless.countLogLines("out of"), 5u);
    // The purchase path indexes the price table by the level: it must not leave it.
    GameDate::gold = 500;
    hero().upDateBullet(0, 0);
    EXPECT_EQ(hero().shotLevel(0), 2);
}

}  // namespace
}  // namespace battletest
