// The spawner: the formation of every wave pattern, the rocket wave's order and timeline, and
// the after-boss phase with its gift volleys.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/battle/MoveLayer.h"
#include "Classes/battle/enemies/Enemy1.h"
#include "Classes/battle/enemies/Enemy2.h"
#include "Classes/battle/enemies/Enemy3.h"
#include "Classes/battle/enemies/Enemy4.h"
#include "Classes/battle/enemies/EnemyA.h"
#include "Classes/battle/enemies/EnemyB.h"
#include "Classes/battle/enemies/EnemyC.h"
#include "Classes/battle/enemies/EnemyD.h"
#include "Classes/battle/enemies/EnemyE.h"
#include "Classes/battle/enemies/EnemyF.h"
#include "Classes/battle/enemies/EnemyG.h"
#include "Classes/battle/enemies/EnemyH.h"
#include "Classes/battle/enemies/FireRocket.h"
#include "Classes/battle/enemies/GiftEnemy.h"
#include "Classes/foundation/Common.h"
#include "Classes/results/WinLayer.h"
#include "Classes/tools/GameRandom.h"
#include "Classes/tools/finger.h"
#include "engine/audio/AudioEngine.h"
#include "tests/game/enemies/EnemyTest.h"

namespace battletest {
namespace {

using engine::Vec2;
using Formation = std::vector<std::string>;

// "<class> <x> <y>" per enemy, in list order.
Formation formation() {
    Formation found;
    for (EnemySpriteModel* enemy : mediator().enemies()) {
        // Dereferencing gives the name of the object's own class; the pointer's type would give
        // EnemySpriteModel for each of them.
        const char* name = typeid(*enemy).name();
        // Mangled names carry their length first.
        while (*name >= '0' && *name <= '9') {
            // "6EnemyA" becomes "EnemyA". The loop stops at the first character that is not a
            // digit, so the 1 at the end of "6Enemy1" stays.
            ++name;
        }
        char line[64];
        // %g writes 120 rather than 120.000000, so the expected lines can be plain text such as
        // "EnemyA 120 900".
        std::snprintf(line, sizeof line, "%s %g %g", name, enemy->positionX(), enemy->positionY());
        found.emplace_back(line);
    }
    return found;
}

// The effects played since the last clearRecent(), which also frees the mixer's channels.
std::vector<std::string> played() {
    const auto& recent = engine::AudioEngine::instance().recentEffects();
    // A copy, so the result stays as it was when more effects play or the list is cleared.
    return {recent.begin(), recent.end()};
}
void clearRecent() {
    Common::setPlayMusic(1, true);
    engine::AudioEngine::instance().stopAllEffects();
    engine::AudioEngine::instance().clearRecentEffects();
}

// A formation whose planes all start at the same place, which is how planes that fly in a file
// appear here: times(6, "EnemyA 120 900") is six equal lines.
Formation times(int count, const std::string& line) {
    return Formation(static_cast<std::size_t>(count), line);
}

// The first formation is taken by value and added to, so the caller's own stays unchanged.
Formation join(Formation a, const Formation& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(EnemyTest, EachPatternPutsItsFormationOnTheFieldAndGivesItsHeadStart) {
    struct Case {
        int pattern;
        std::vector<Formation> variants;  // Each comes up for some draw.
        float headStart;
    };
    // The lines of a variant stand in the order the planes are added, and the comparison keeps to
    // that order. Pattern 13 lists one empty formation, meaning that it adds no plane, which is
    // not the same as having no variant.
    const std::vector<Case> cases = {
        {0, {times(6, "EnemyA 120 900"), times(6, "EnemyA 360 900")}, 0.5f},
        {1, {times(8, "EnemyB 580 700")}, 1.0f},
        {2, {times(12, "EnemyC 240 900")}, 0.8f},
        {3,
         {{"EnemyD 240 900", "EnemyD 160 1100", "EnemyD 320 1100", "EnemyD 80 1300",
           "EnemyD 240 1300", "EnemyD 400 1300"},
          {"EnemyD 240 900", "EnemyD 240 1200", "EnemyD 100 1050", "EnemyD 380 1050"}},
         1.0f},
        {4, {{"EnemyE 160 900", "EnemyE 320 900"}}, 0.0f},
        {5,
         {{"EnemyE 120 900", "EnemyE 240 1200", "EnemyE 360 1500"},
          {"EnemyE 360 900", "EnemyE 240 1200", "EnemyE 120 1500"}},
         0.0f},
        {6, {{"EnemyF 100 900", "EnemyF 380 900"}, {"EnemyF 360 900"}, {"EnemyF 240 900"}}, 0.0f},
        {7, {times(5, "EnemyG 580 900"), times(5, "EnemyG -100 900")}, 0.8f},
        {8, {{"EnemyH 180 900", "EnemyH 300 900"}}, 0.0f},
        {9, {join(times(6, "Enemy1 180 900"), times(6, "Enemy1 300 900"))}, 0.5f},
        {10, {{"Enemy2 -100 -100", "Enemy2 580 -100", "Enemy2 240 900"}}, 0.8f},
        {11,
         {{"Enemy4 20 160", "Enemy4 -160 160", "Enemy4 -340 160", "Enemy4 460 640",
           "Enemy4 640 640", "Enemy4 820 640"}},
         1.0f},
        {12, {{"Enemy3 -100 400", "Enemy3 -100 400", "Enemy3 580 400", "Enemy3 580 400"}}, 0.5f},
        {13, {{}}, 0.0f},
    };
    Play* battle = enterStill(12);
    ASSERT_NE(battle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::set<Formation> seen;
        for (int draw = 0; draw < 24; ++draw) {
            // A fresh start for each draw. Without it the 24 waves of a pattern would run on to
            // the ninth, which brings rockets instead of the formation.
            mediator().init();
            GameDate::isPause = false;
            GameRandom::seed(draw);
            mediator().addEPlane(c.pattern, 1);
            const Formation f = formation();
            EXPECT_NE(std::find(c.variants.begin(), c.variants.end(), f), c.variants.end())
                << ::testing::PrintToString(f);
            seen.insert(f);
            // The head start is what the wave clock already shows when the wave appears: with 0.8
            // on it, the next wave comes 0.8 s sooner.
            EXPECT_FLOAT_EQ(mediator().waveTime(), c.headStart);
            for (EnemySpriteModel* enemy : mediator().enemies()) {
                EXPECT_EQ(enemy->parent(), battle);
                EXPECT_EQ(enemy->localZOrder(), 3);
            }
            clearField();
        }
        // Each formation was found among the variants above, so as many different ones as there
        // are variants means that none was left out.
        EXPECT_EQ(seen.size(), c.variants.size()) << "every variant comes up";
    }
}

// The wave clock counts whole frames of 1/60 s: a wave comes exactly the interval, less the
// previous pattern's head start (a second more after a rocket wave), after the one before.
TEST_F(EnemyTest, WavesComeTheIntervalLessTheHeadStartApartToTheFrame) {
    // Indexed by pattern, 0 to 12, with the same values as the table of formations above; a head
    // start changed there has to change here too.
    constexpr std::array<float, 13> kHeadStart{0.5f, 1.0f, 0.8f, 1.0f, 0.0f, 0.0f, 0.0f,
                                               0.8f, 0.0f, 0.5f, 0.8f, 1.0f, 0.5f};
    // Each boss gone takes a quarter of a second off the interval: 3.35, 3.10, 2.85.
    struct Case {
        int bossesGone;
        float interval;
    };
    for (const Case& c : {Case{0, 3.35f}, Case{1, 3.10f}, Case{2, 2.85f}}) {
        SCOPED_TRACE(c.interval);
        resetGame();
        ASSERT_NE(enterStill(), nullptr);
        parkHeroAway();
        // The timetable's bosses, each let go at once, leave the interval shorter.
        while (mediator().bossCount() < c.bossesGone) {
            // The clocks stand still in boss time, so the flag is lowered before each tick, or the
            // next boss would not come.
            GameDate::isBossTime = false;
            mediator().tick(30.0f);
            clearField();
        }
        GameDate::isBossTime = false;
        // Pattern 4 leaves the wave clock at 0, so frame 1 of the loop is the first frame of a
        // whole interval and `last` can begin at 0.
        mediator().addEPlane(4, 1);  // A wave with no head start, just now.
        clearField();
        float headStart = 0.0f;
        int last = 0;
        int waves = 0;
        for (int frame = 1; waves < 10 && frame < 3000; ++frame) {
            // A wave is recognised by a change of lastPattern, so the count relies on two waves in
            // a row having different patterns. A repeat would be missed and the next gap would
            // come out too long.
            const int pattern = mediator().lastPattern();
            headless.step();
            clearField();
            if (mediator().lastPattern() == pattern) {
                continue;
            }
            ++waves;
            SCOPED_TRACE(waves);
            // With an interval of 3.35 the gap is 201 frames after pattern 4, 141 after pattern 1
            // with its head start of 1.0, and 261 after a rocket wave. Rounding is needed because
            // the float product can fall just under the whole number, and a plain cast would then
            // lose a frame.
            EXPECT_EQ(frame - last,
                      static_cast<int>(std::lround((c.interval - headStart) * 60.0f)));
            last = frame;
            // The wave count goes back to 0 with a rocket wave. The table does not apply then, and
            // -1 adds the extra second.
            const bool rockets = mediator().waveCount() == 0.0f;
            // Set only after the check, because a wave's head start shortens the gap that follows
            // it, not the one before.
            headStart =
                rockets ? -1.0f : kHeadStart[static_cast<std::size_t>(mediator().lastPattern())];
        }
        EXPECT_EQ(waves, 10);
    }
}

TEST_F(EnemyTest, TheNinthWaveIsARocketWaveAndTheOneAfterComesASecondLater) {
    ASSERT_NE(enterStill(), nullptr);
    GameDate::isBossTime = false;  // No step runs the clocks here.
    // The shot-level hint of the battle's start gives way: one hint shows at a time.
    for (finger* hint : headless.findAllOf<finger>()) {
        hint->removeFromParentAndCleanup(true);
    }
    ASSERT_FALSE(GameDate::isFinger);
    // Begins at 2 because one wave already counts once the battle is entered: the eight calls here
    // bring the ninth.
    for (int wave = 2; wave <= 9; ++wave) {
        SCOPED_TRACE(wave);
        clearField();
        mediator().addEPlane(8, 1);
        const bool rockets = wave == 9;
        // Missiles are kept with the enemy fire, not with the enemies, so in a rocket wave one
        // list is empty and the other has six.
        EXPECT_EQ(mediator().enemies().empty(), rockets);
        EXPECT_EQ(enemyFireOf<FireRocket>().size(), rockets ? 6u : 0u);
    }
    // A clock set to -1 has a second more to run, which is how the wave after the rockets comes
    // later.
    EXPECT_FLOAT_EQ(mediator().waveTime(), -1.0f);
    EXPECT_FLOAT_EQ(mediator().waveCount(), 0.0f);
    const std::vector<finger*> hints = headless.findAllOf<finger>();
    ASSERT_EQ(hints.size(), 1u) << "the hint at the skills";
    EXPECT_EQ(hints[0]->kind(), 2);

    clearField();
    GameDate::isBossTime = true;
    mediator().addEnemyPlane();
    EXPECT_TRUE(mediator().enemyFire().empty()) << "none in boss time";
}

TEST_F(EnemyTest, EveryColumnGetsOneOfOneToFiveAndTheSixthFollowsInATakenColumn) {
    Play* battle = enterStill();
    ASSERT_NE(battle, nullptr);
    GameDate::isBossTime = false;
    std::set<int> sixthColumns;
    for (int draw = 0; draw < 30; ++draw) {
        GameRandom::seed(draw);
        clearRecent();
        mediator().addEnemyPlane();
        EXPECT_EQ(played(), times(6, "tip.mp3")) << "each missile's warning tone, all at once";
        const std::vector<FireRocket*> rockets = enemyFireOf<FireRocket>();
        ASSERT_EQ(rockets.size(), 6u);
        std::vector<int> orders;
        for (int column = 0; column < 5; ++column) {
            // The first five are added from left to right, so index and column agree. Their
            // centres are 48, 144, 240, 336 and 432, five columns of 96 across a width of 480.
            const FireRocket* rocket = rockets[static_cast<std::size_t>(column)];
            EXPECT_EQ(rocket->position(),
                      Vec2(48.0f + 96.0f * static_cast<float>(column), 1100.0f));
            EXPECT_EQ(rocket->localZOrder(), 4);
            orders.push_back(rocket->order());
        }
        // Sorted, the orders have to be exactly 1 to 5, so no two columns share a turn; which
        // column gets which is left to the draw.
        std::sort(orders.begin(), orders.end());
        EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4, 5}));
        const FireRocket* sixth = rockets[5];
        EXPECT_EQ(sixth->order(), 6);
        EXPECT_EQ(sixth->localZOrder(), 3);
        EXPECT_EQ(sixth->parent(), battle);
        // An x of 240 gives (240 - 48) / 96 = 2. The cast would hide a missile standing between
        // two columns, so the next check works back from the column to the exact x.
        const int column = static_cast<int>((sixth->positionX() - 48.0f) / 96.0f);
        EXPECT_FLOAT_EQ(sixth->positionX(), 48.0f + 96.0f * static_cast<float>(column));
        sixthColumns.insert(column);
        clearField();
    }
    // Thirty draws have to bring the sixth missile into each of the five columns at least once.
    EXPECT_EQ(sixthColumns.size(), 5u);
}

TEST_F(EnemyTest, AMissileWarnsAtItsTurnThenFallsAndOnlyAFallingOneMeetsABomb) {
    struct Case {
        int stage;
        // Seconds per turn. A missile warns at order times unit and falls 1.5 s later: the second
        // on stage 1 warns at 0.84 s and falls at 2.34 s.
        float unit;
    };
    for (const Case& c : {Case{1, 0.42f}, Case{2, 0.5f}}) {
        SCOPED_TRACE(c.stage);
        resetGame();
        Play* battle = enterStill(c.stage);
        ASSERT_NE(battle, nullptr);
        parkHeroAway();
        // addEnemyPlane adds nothing in boss time, so the flag goes down for the call. Raised
        // again right after it, it stops the clocks from sending other waves into the timing
        // below.
        GameDate::isBossTime = false;
        mediator().addEnemyPlane();
        GameDate::isBossTime = true;
        std::vector<FireRocket*> rockets = enemyFireOf<FireRocket>();
        ASSERT_EQ(rockets.size(), 6u);
        FireRocket* second = *std::find_if(rockets.begin(), rockets.end(),
                                           [](const FireRocket* r) { return r->order() == 2; });
        FireRocket* last = rockets[5];
        const float x = second->positionX();

        // A blast over the waiting missiles leaves them.
        mediator().eBulletCollisionRect({0.0f, 800.0f, 480.0f, 600.0f});
        // The rectangle reaches from y 800 to 1400 and the missiles wait at 1100, so this one was
        // covered and still lives.
        EXPECT_FALSE(second->isDead());

        // Stops a frame before the warning is due. The two steps after it end a frame past that
        // moment, which leaves room for rounding in the summed time.
        headless.advance(2.0f * c.unit - 1.0f / 60.0f);
        EXPECT_EQ(second->warning(), nullptr);
        headless.step(2);
        ASSERT_NE(second->warning(), nullptr);
        EXPECT_EQ(second->warning()->parent(), battle);
        EXPECT_EQ(second->warning()->localZOrder(), 4);
        EXPECT_EQ(second->warning()->position(), Vec2(x, 700.0f));
        // The warning has been due for one frame already, so taking off two ends one frame before
        // the fall begins.
        headless.advance(1.5f - 2.0f / 60.0f);
        EXPECT_FALSE(second->isLaunched());
        // Empties the list just before the launch, so that the rocket's own sound is the only one
        // found after it.
        clearRecent();
        EXPECT_FLOAT_EQ(second->positionY(), 1100.0f);
        headless.step(3);
        EXPECT_TRUE(second->isLaunched());
        EXPECT_EQ(played(), Formation{"rocket.mp3"});
        EXPECT_EQ(second->warning(), nullptr);
        const float y = second->positionY();
        headless.step();
        // 630 points a second over 60 frames is 10.5 a frame.
        EXPECT_NEAR(second->positionY(), y - 10.5f, 1e-3f) << "630 points a second";

        // This blast reaches up to y 1200, so it covers the sixth at 1100 as well, and only having
        // been launched makes the difference between the two.
        mediator().eBulletCollisionRect({0.0f, 0.0f, 480.0f, 1200.0f});
        EXPECT_TRUE(second->isDead()) << "falling, it meets the blast";
        EXPECT_FALSE(last->isDead()) << "the sixth still waits";
        EXPECT_FALSE(last->isLaunched());
        // By now 2 units and 1.55 s have passed. This advance ends about 0.05 s before the sixth
        // is due at 6 units and 1.5 s, and the next 0.2 s carry it past that.
        headless.advance(6.0f * c.unit + 1.5f - 2.0f * c.unit - 1.6f);
        EXPECT_FALSE(last->isLaunched());
        headless.advance(0.2f);
        EXPECT_TRUE(last->isLaunched());
        clearField();
    }
}

TEST_F(EnemyTest, AMissileLeavesTheScreenBelowOrCostsTheHero500) {
    ASSERT_NE(enterStill(), nullptr);
    GameDate::isBossTime = false;
    mediator().addEnemyPlane();
    GameDate::isBossTime = true;
    const std::vector<FireRocket*> rockets = enemyFireOf<FireRocket>();
    auto byOrder = [&rockets](int order) {
        // Returns an owning reference, since the missiles are still examined after they have died
        // and left the field. The order asked for must exist, because the search result is used
        // without a check; 1 to 6 do.
        return engine::RefPtr<FireRocket>(
            *std::find_if(rockets.begin(), rockets.end(),
                          [order](const FireRocket* r) { return r->order() == order; }));
    };
    const engine::RefPtr<FireRocket> first = byOrder(1);
    const engine::RefPtr<FireRocket> fifth = byOrder(5);
    EXPECT_FLOAT_EQ(fifth->getAttackHP(), 500.0f);
    // The hero waits in the fifth's column; the first falls past in its own.
    parkHero({fifth->positionX(), 300.0f});
    // The first falls from 1.92 s on, and two seconds at 630 take it 1260 down from 1100, well
    // below the screen. The fifth falls only from 3.6 s, so at 3.92 s it is still far above the
    // hero, whose strength has to be whole.
    headless.advance(0.42f + 1.5f + 2.0f);
    EXPECT_TRUE(first->isDead());
    EXPECT_LT(first->positionY() + first->getCollisionRect().size.height, 0.0f);
    EXPECT_FLOAT_EQ(ui().getHp(), 100.0f);
    // Brings the total to 4.9 s. The fifth has then fallen for 1.3 s, about 819 points, to around
    // y 281, just past the hero at 300.
    headless.advance(5.0f * 0.42f + 1.5f + 1.3f - (0.42f + 1.5f + 2.0f));
    EXPECT_TRUE(fifth->isDead());
    // The 500 of the hit is far more than the 100 the hero has, and the bar has to stop at 0
    // rather than go below.
    EXPECT_FLOAT_EQ(ui().getHp(), 0.0f);
}

// Adds what the phase after a boss needs: a way to move the timetable on to a given boss without
// fighting, and the gift planes picked out of the mediator's mixed list of enemies.
class GiftPhaseTest : public EnemyTest {
protected:
    // Runs the timetable up to its boss number `count`, each boss taken off at once.
    void reachBoss(int count) {
        while (mediator().bossCount() < count) {
            GameDate::isBossTime = false;
            mediator().tick(30.0f);
            clearField();
        }
    }
    std::vector<GiftEnemy*> gifts() const {
        std::vector<GiftEnemy*> found;
        for (EnemySpriteModel* enemy : mediator().enemies()) {
            if (auto* gift = dynamic_cast<GiftEnemy*>(enemy)) {
                found.push_back(gift);
            }
        }
        return found;
    }
};

TEST_F(GiftPhaseTest, AfterTheFirstBossTwoQuietSecondsTwelveVolleysAndAQuietOneThenWaves) {
    for (const int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        resetGame();
        Play* battle = enterStill();
        ASSERT_NE(battle, nullptr);
        parkHeroAway();
        reachBoss(1);
        // Stands for the state a beaten boss leaves behind. It also gives the check at the end its
        // meaning, since the phase itself has to lower the flag.
        GameDate::isBossTime = true;
        // Find the seed whose coin gives the layout.
        for (int seed = 0;; ++seed) {
            GameRandom::seed(seed);
            if (GameRandom::below(2) == layout) {
                // Trying the coin has used up its number, so the same seed is set again and
                // addGift draws that very coin.
                GameRandom::seed(seed);
                break;
            }
        }
        const int stage = GameDate::fStar;
        clearRecent();
        mediator().addGift(-1.0f);
        EXPECT_EQ(played(), (Formation{"boss_tip.mp3", "boss_boom.mp3"}));
        ASSERT_TRUE(mediator().giftPhase());
        EXPECT_EQ(mediator().giftLayout(), layout);
        // The phase clock counts up from -11 to 0, which is 660 frames and the length of the loop
        // below.
        EXPECT_FLOAT_EQ(mediator().giftTime(), -11.0f);
        EXPECT_EQ(GameDate::fStar, stage + 1) << "the scenery changes";
        mediator().addGift(-1.0f);
        EXPECT_FLOAT_EQ(mediator().giftTime(), -11.0f) << "started once";

        std::vector<int> volleys;
        std::set<const GiftEnemy*> seen;
        std::vector<engine::RefPtr<GiftEnemy>> held;  // So that no address comes back.
        const int lastPattern = mediator().lastPattern();
        for (int frame = 1; frame <= 660; ++frame) {
            headless.step();
            std::vector<GiftEnemy*> volley;
            for (GiftEnemy* gift : gifts()) {
                // insert reports true only for a plane not seen before, so a volley is what first
                // appears in a frame, while older gifts still fly.
                if (seen.insert(gift).second) {
                    held.emplace_back(gift);
                    volley.push_back(gift);
                }
            }
            // The phase has to last through frame 659 and be over after frame 660, so its end is
            // tested to the frame.
            if (frame < 660) {
                ASSERT_TRUE(mediator().giftPhase()) << frame;
            }
            if (volley.empty()) {
                continue;
            }
            volleys.push_back(frame);
            ASSERT_EQ(volley.size(), layout == 0 ? 4u : 6u);
            // The start places are checked for the first volley only; the later ones count for
            // their size and their time.
            if (volleys.size() > 1) {
                continue;
            }
            for (std::size_t i = 0; i < volley.size(); ++i) {
                SCOPED_TRACE(i);
                const GiftEnemy* gift = volley[i];
                EXPECT_EQ(gift->parent(), battle);
                EXPECT_EQ(gift->localZOrder(), 3);
                // Added after the enemies' turn, it has not moved yet.
                const Vec2 start = gift->position();
                if (layout == 0) {
                    // The four columns are 96, 192, 288 and 384, each with a spread of -50 to +49,
                    // so the first plane starts between 46 and 145.
                    const float k = 96.0f * static_cast<float>(i + 1);
                    EXPECT_GE(start.x, k - 50.0f);
                    EXPECT_LE(start.x, k + 49.0f);
                    EXPECT_GE(start.y, 900.0f);
                    EXPECT_LE(start.y, 1099.0f);
                    EXPECT_LT(gift->getStepY(), 0.0f) << "falling";
                } else {
                    // The first three fly right from beyond the left edge, the last three left
                    // from beyond the right one. Both groups use the same heights: plane 4 has k =
                    // 200 and starts between 450 and 549.
                    const bool right = i < 3;
                    const float k = 100.0f * static_cast<float>(i % 3 + 1);
                    EXPECT_EQ(gift->getStepX() > 0.0f, right);
                    if (right) {
                        EXPECT_GE(start.x, -199.0f);
                        EXPECT_LE(start.x, -50.0f);
                    } else {
                        EXPECT_GE(start.x, 530.0f);
                        EXPECT_LE(start.x, 679.0f);
                    }
                    EXPECT_GE(start.y, k + 250.0f);
                    EXPECT_LE(start.y, k + 349.0f);
                }
            }
        }
        EXPECT_FALSE(mediator().giftPhase());
        EXPECT_FALSE(GameDate::isBossTime) << "the clocks run again";
        EXPECT_EQ(mediator().lastPattern(), lastPattern) << "no wave meanwhile";
        ASSERT_EQ(volleys.size(), 12u);
        // 2 s of quiet, then 0.65 s to the first volley (a frame either way for the clock's sums).
        EXPECT_NEAR(volleys.front(), 158, 1);
        for (std::size_t i = 1; i < volleys.size(); ++i) {
            // 0.65 s is 39 frames. From frame 158 the twelfth volley falls near 587, and a
            // thirteenth would come near 626, inside the quiet second that begins at 600.
            EXPECT_NEAR(volleys[i] - volleys[i - 1], 39, 1);
        }
        EXPECT_LE(volleys.back(), 600) << "the last second is quiet";
        EXPECT_FLOAT_EQ(battle->getMoveLayer()->speed(), 1.25f) << "the scenery at its pace";
        clearField();
    }
}

TEST_F(GiftPhaseTest, TheThirdBossOpensTheVictoryBannerAtOnce) {
    Play* battle = enterStill();
    ASSERT_NE(battle, nullptr);
    parkHeroAway();
    reachBoss(3);
    const int stage = GameDate::fStar;
    mediator().addGift(-1.0f);
    EXPECT_TRUE(mediator().giftPhase());
    // After the third boss the clock starts at -9, not at the -11 of the first, and the stage
    // number stays as it was.
    EXPECT_FLOAT_EQ(mediator().giftTime(), -9.0f);
    EXPECT_EQ(GameDate::fStar, stage) << "no scenery change";
    const std::vector<WinLayer*> banners = headless.findAllOf<WinLayer>();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->parent(), battle);
    EXPECT_EQ(banners[0]->localZOrder(), 10);
    EXPECT_TRUE(GameDate::isPause) << "the banner freezes the battle";
}

TEST_F(GiftPhaseTest, OutsideThePhaseOnlyMinusOneStartsIt) {
    ASSERT_NE(enterStill(), nullptr);
    // One frame's time is what an ordinary tick would pass. It has to leave the phase closed, so
    // that gifts come only after the explicit -1.
    mediator().addGift(1.0f / 60.0f);
    EXPECT_FALSE(mediator().giftPhase());
    EXPECT_TRUE(gifts().empty());
}

}  // namespace
}  // namespace battletest
