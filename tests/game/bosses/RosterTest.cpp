// Each boss's first fight, taken from the real class through the controller: its first cruise
// volleys, its burst (when it begins, where, for how long, what it fires) and the death that
// ends it. Frames are 1/60 s; cruise rows count from the arrival, burst rows from the frame in
// which the burst began. Random bases and aimed angles are written *.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/bosses/BossRoster.h"
#include "Classes/battle/hero/Boom.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "tests/game/bosses/BossTest.h"

namespace bosstest {
namespace {

// Compares what each boss really fires with a table, one fight per stage, and then checks two
// rules that no fixed row can express: the ranges of the random bases and the direction of the
// aimed shots. BossTest::fight flies the boss in and returns its volleys by frame; the opening
// rows are matched in order, and later burst rows are looked up by frame through hasRow. The boss
// is killed only after its log is complete. The last two tests play several battles in one test
// body, so they clear and reset the game themselves between bosses.
struct BossCase {
    int stage;
    std::vector<Volley> cruise;      // The first rows, in order.
    std::vector<Volley> burst;       // The first rows, in order.
    std::vector<Volley> burstLater;  // Rows further on, each at its frame.
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BossCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BossCase& boss, std::ostream* out) {
    *out << "stage " << boss.stage;
}

// Frames follow from the firing interval, rounded up to a whole frame. Stage 1's spiral fits one
// shot per 4.5 frames, turning 25° each time: shots 1, 2 and 3 come at frames 5, 9 and 14, shot 29
// at 130.5, so in frame 131 at 29 × 25 = 725°, and shot 45 in frame 203 at 1125°. Angles are left
// to grow past 360. A changed interval therefore moves both the frames and the angles of later
// rows. An empty burstLater simply adds no checks.
const std::vector<BossCase> kCases = {
    {1,
     {{30, "B 0/2 (-94,0) 0 v6"},
      {60, "B 0/2 (0,0) 0 v6"},
      {90, "B 0/2 (94,0) 0 v6"},
      {120, "B 0/2 (0,0) 0 v6"},
      {150, "B 0/2 (-94,0) 0 v6"}},
     {{5, "B3 0/0 (0,0) 25 v6 d1"}, {9, "B3 0/0 (0,0) 50 v6 d1"}, {14, "B3 0/0 (0,0) 75 v6 d1"}},
     {{131, "B3 0/0 (0,0) 725 v6 d1; B 0/1 (-95,-80) -30 v5; B 0/1 (95,-80) 30 v5"},
      {143, "B 0/1 (-95,-80) -30 v5; B 0/1 (95,-80) 30 v5"},
      {203, "B3 0/0 (0,0) 1125 v6 d1; B 0/1 (-95,-80) -30 v5; B 0/1 (95,-80) 30 v5"},
      {299, "B 0/1 (-95,-80) -30 v5; B 0/1 (95,-80) 30 v5"}}},
    {2,
     {{48, "B3 1/1 12x(0,0) 0+45 v6 d3"},
      {96, "B 1/0 12x(0,0) 0+30 v6"},
      {144, "B3 1/1 12x(0,0) 0+45 v6 d3; B 1/0 (-25,-120) 0 v5; B 1/0 (25,-120) 0 v5"}},
     {{12, "B 1/1 (-25,-120) 0 v5; B 1/1 (25,-120) 0 v5"},
      {24, "B 1/1 (-25,-120) 0 v5; B 1/1 (25,-120) 0 v5"}},
     {{84, "B 1/1 (-25,-120) 0 v5; B 1/1 (25,-120) 0 v5"},
      {108, "B 1/0 (-35,-120) 25 v5; B 1/0 (35,-120) -25 v5"},
      {180, "B 1/0 (-35,-120) 25 v5; B 1/0 (35,-120) -25 v5"}}},
    {3,
     {{30,
       "B 2/0 (-90,-84) 20 v5; B 2/0 (-90,-84) -20 v5; B 2/0 (88,-84) 20 v5; "
       "B 2/0 (88,-84) -20 v5"},
      {90,
       "B 2/0 (-90,-84) 20 v5; B 2/0 (-90,-84) -20 v5; B 2/0 (88,-84) 20 v5; "
       "B 2/0 (88,-84) -20 v5"},
      {150,
       "B 2/0 (-90,-84) 20 v5; B 2/0 (-90,-84) -20 v5; B 2/0 (88,-84) 20 v5; "
       "B 2/0 (88,-84) -20 v5; B 2/2 (0,=800) 0 v6; B 2/2 (0,=900) 0 v6; "
       "B 2/2 (0,=1000) 0 v6"}},
     {{12, "B3 2/1 (-40,-90) -10 v6 d3; B3 2/1 (40,-90) 10 v6 d3"},
      {24, "B3 2/1 (-40,-90) -20 v6 d3; B3 2/1 (40,-90) 20 v6 d3"}},
     {{78,
       "B 2/2 (-170,=800) 0 v6; B 2/2 (-170,=900) 0 v6; B 2/2 (-170,=1000) 0 v6; "
       "B 2/2 (170,=800) 0 v6; B 2/2 (170,=900) 0 v6; B 2/2 (170,=1000) 0 v6; "
       "B 2/2 (0,=1200) 0 v6; B 2/2 (0,=1300) 0 v6; B 2/2 (0,=1400) 0 v6"},
      {96, "B3 2/1 (-40,-90) -80 v6 d3; B3 2/1 (40,-90) 80 v6 d3"},
      {240, "B 2/2 (0,=800) 0 v6; B 2/2 (0,=900) 0 v6; B 2/2 (0,=1000) 0 v6"}}},
    {4,
     {{18, "B3 0/10 12x(0,0) 0+30 v5 d4"},
      {66,
       "B3 0/10 12x(0,0) 0+30 v5 d4; B 0/11 (-170,=800) 0 v6; B 0/11 (-170,=900) 0 v6; "
       "B 0/11 (-170,=1000) 0 v6; B 0/11 (170,=800) 0 v6; B 0/11 (170,=900) 0 v6; "
       "B 0/11 (170,=1000) 0 v6; B 0/11 (0,=1200) 0 v6; B 0/11 (0,=1300) 0 v6; "
       "B 0/11 (0,=1400) 0 v6"},
      {114, "B3 0/10 12x(0,0) 0+30 v5 d4"},
      {162, "B3 0/10 12x(0,0) 0+30 v5 d4"},
      {210, "B3 0/10 12x(0,0) 0+30 v5 d4"},
      {258,
       "B3 0/10 12x(0,0) 0+30 v5 d4; B 0/11 (-170,=800) 0 v6; B 0/11 (-170,=900) 0 v6; "
       "B 0/11 (-170,=1000) 0 v6; B 0/11 (170,=800) 0 v6; B 0/11 (170,=900) 0 v6; "
       "B 0/11 (170,=1000) 0 v6; B 0/11 (0,=1200) 0 v6; B 0/11 (0,=1300) 0 v6; "
       "B 0/11 (0,=1400) 0 v6"}},
     {{12, "B 0/10 (-25,-90) 0 v5; B 0/10 (25,-90) 0 v5"}},
     {{84, "B 0/10 (-25,-90) 0 v5; B 0/10 (25,-90) 0 v5"},
      {108, "B 0/10 (-60,-114) -45 v5; B 0/10 (60,-114) 45 v5"},
      {114, "B 0/11 (0,=800) 0 v6; B 0/11 (0,=900) 0 v6; B 0/11 (0,=1000) 0 v6"},
      {240, "B 0/10 (-60,-114) -45 v5; B 0/10 (60,-114) 45 v5"}}},
    {5,
     {{15, "B3 1/10 18x(0,0) 0+20 v6 d4"},
      {90, "B3 1/10 18x(0,0) 0+20 v6 d4"},
      {165, "B 1/10 18x(0,0) 0+20 v6"}},
     {{12, "B 1/10 (-60,-114) -30 v5; B 1/10 (60,-114) 30 v5"}},
     {{84, "B 1/10 (-60,-114) -30 v5; B 1/10 (60,-114) 30 v5"},
      {108, "B 1/10 (0,-115) * v6"},
      {180, "B 1/10 (0,-115) * v6; B 1/10 18x(0,0) 0+20 v6"}}},
    {6,
     {{15, "B2 2/12 12x(0,0) 0+30 v7"},
      {90, "B2 2/12 12x(0,0) 0+30 v7"},
      {165, "B2 2/12 12x(0,0) 0+30 v7"},
      {176, "B 2/10 (-80,-20) 0 v5; B 2/10 (80,-20) 0 v5"},
      {188, "B 2/10 (-80,-20) 0 v5; B 2/10 (80,-20) 0 v5"},
      {200, "B 2/10 (-80,-20) 0 v5; B 2/10 (80,-20) 0 v5"},
      {212, "B 2/10 (-80,-20) 0 v5; B 2/10 (80,-20) 0 v5"},
      {224, "B 2/10 (-80,-20) 0 v5; B 2/10 (80,-20) 0 v5"},
      {240, "B2 2/12 12x(0,0) 0+30 v7"}},
     {{12, "B3 2/11 (-50,-50) -30 v6 d4; B3 2/11 (50,-50) 30 v6 d4"}},
     {{84, "B3 2/11 (-50,-50) -30 v6 d4; B3 2/11 (50,-50) 30 v6 d4"},
      {108, "B 2/10 (0,-70) * v5"},
      {180, "B 2/10 (0,-70) * v5; B 2/11 18x(0,0) 0+20 v6"}}},
    {7,
     // The volley timer starts at 1.0 against an interval of 0.35: three volleys at once.
     {{1, "B2 0/20 (0,0) * v3; B2 0/20 (0,0) * v4; B2 0/21 (0,0) * v4; B2 0/21 (0,0) * v4"},
      {2, "B2 0/20 (0,0) * v3; B2 0/20 (0,0) * v4; B2 0/21 (0,0) * v4; B2 0/21 (0,0) * v4"},
      {3, "B2 0/20 (0,0) * v3; B2 0/20 (0,0) * v4; B2 0/21 (0,0) * v4; B2 0/21 (0,0) * v4"},
      {24, "B2 0/20 (0,0) * v3; B2 0/20 (0,0) * v4; B2 0/21 (0,0) * v4; B2 0/21 (0,0) * v4"}},
     {{36,
       "B 0/21 (-70,-30) -10 v4; B 0/21 (-70,-30) 10 v4; B 0/21 (70,-30) -10 v4; "
       "B 0/21 (70,-30) 10 v4"}},
     {{90,
       "B 0/21 (-70,-30) -10 v4; B 0/21 (-70,-30) 10 v4; B 0/21 (70,-30) -10 v4; "
       "B 0/21 (70,-30) 10 v4"},
      {126, "B3 0/20 (0,-90) -10 v5 d3; B3 0/20 (0,-90) 10 v5 d3"}}},
    {8,
     {{1, "B 1/20 (0,0) * v5"},
      {2, "B 1/20 (0,0) * v5"},
      {3, "B 1/20 (0,0) * v5"},
      {24, "B 1/20 (0,0) * v5"},
      {66, "B 1/20 (0,0) * v5"},
      {87, "B 1/20 (0,0) * v5"},
      {108, "B 1/20 (0,0) * v5; B 1/22 (-92,-30) -30 v5; B 1/22 (92,-30) 30 v5"},
      {129, "B 1/20 (0,0) * v5; B 1/22 (-92,-30) -30 v5; B 1/22 (92,-30) 30 v5"},
      {150, "B 1/22 (-92,-30) -30 v5; B 1/22 (92,-30) 30 v5"}},
     {{36, "B3 1/21 (-70,-70) 20 v5 d3; B3 1/21 (70,-70) -20 v5 d3; B3 1/21 (0,-70) 0 v5 d3"}},
     {{90, "B3 1/21 (-70,-70) 20 v5 d3; B3 1/21 (70,-70) -20 v5 d3; B3 1/21 (0,-70) 0 v5 d3"},
      {126, "B 1/22 (-92,-30) -30 v5; B 1/22 (92,-30) 30 v5"}}},
    {9,
     {{1, "B 2/21 (0,100) * v6"},
      {2, "B 2/21 (0,100) * v6"},
      {3, "B 2/21 (0,100) * v6"},
      {24, "B 2/21 (0,100) * v6"},
      {45, "B 2/21 (0,100) * v6"},
      {66, "B 2/21 (0,100) * v6"},
      {87, "B 2/21 (0,100) * v6"},
      {108, "B 2/21 (0,100) * v6"},
      {129, "B 2/21 (0,100) * v6; B3 2/20 (-125,-50) -30 v6 d3; B3 2/20 (125,-50) 30 v6 d3"}},
     {{36, "B3 2/22 (-70,-110) -10 v6 d2; B3 2/22 (70,-100) 10 v6 d2"},
      {54, "B3 2/22 (-70,-110) -20 v6 d2; B3 2/22 (70,-100) 20 v6 d2"}},
     {{90, "B3 2/22 (-70,-110) -40 v6 d2; B3 2/22 (70,-100) 40 v6 d2"},
      {126, "B 2/20 (-70,-110) -30 v6; B 2/20 (70,-110) 30 v6; B2 2/21 9x(0,-110) *+40 v5"}}},
    {10,
     {{1, "B 0/30 (-143,103) -25 v5; B 0/30 (143,103) 25 v5"},
      {2, "B 0/30 (-143,103) -25 v5; B 0/30 (143,103) 25 v5"},
      {21, "B 0/30 (-143,103) -25 v5; B 0/30 (143,103) 25 v5"}},
     {{36, "B3 0/32 12x(0,0) *+30 v7 d4"}},
     {{144, "B3 0/32 12x(0,0) *+30 v7 d4"}, {180, "B3 0/31 12x(0,0) *+30 v7 d3"}}},
    {11,
     {{1, "B 1/31 (-115,-20) -30 v5; B 1/31 (115,-20) 30 v5"},
      {2, "B 1/31 (-115,-20) -30 v5; B 1/31 (115,-20) 30 v5"},
      {21, "B 1/31 (-115,-20) -30 v5; B 1/31 (115,-20) 30 v5"}},
     // Nothing at 0.6 s and 0.9 s: the first range opens after 0.9 s.
     {{72, "B3 1/30 12x(0,-115) *+30 v5 d2"},
      {90, "B3 1/30 12x(0,-115) *+30 v5 d2"},
      {162, "B3 1/30 12x(-115,-20) *+30 v5 d3; B3 1/30 12x(115,-20) *+30 v5 d3"}},
     {}},
    {12,
     {{1, "B 2/30 (0,0) * v3; B 2/30 (0,0) * v3; B 2/31 (0,0) * v3; B 2/31 (0,0) * v3"},
      {2, "B 2/30 (0,0) * v3; B 2/30 (0,0) * v3; B 2/31 (0,0) * v3; B 2/31 (0,0) * v3"},
      {12, "B 2/30 (0,0) * v3; B 2/30 (0,0) * v3; B 2/31 (0,0) * v3; B 2/31 (0,0) * v3"},
      {36, "B 2/30 (0,0) * v3; B 2/30 (0,0) * v3; B 2/31 (0,0) * v3; B 2/31 (0,0) * v3"},
      {60,
       "B 2/30 (0,0) * v3; B 2/30 (0,0) * v3; B 2/31 (0,0) * v3; B 2/31 (0,0) * v3; "
       "B3 2/32 12x(0,115) *+30 v6 d5"},
      // Volley 6: a column at the hero's x (240, the boss at 204) and a ring.
      {84,
       "B 2/30 (0,0) * v3; B 2/30 (0,0) * v3; B 2/31 (0,0) * v3; B 2/31 (0,0) * v3; "
       "B 2/33 (36,=800) 0 v5; B 2/33 (36,=900) 0 v5; B 2/33 (36,=1000) 0 v5; "
       "B3 2/32 12x(0,115) *+30 v6 d5"}},
     {{36, "B2 2/30 9x(-115,0) *+40 v6; B2 2/31 9x(115,0) *+40 v6"},
      {54, "B2 2/30 9x(-115,0) *+40 v6; B2 2/31 9x(115,0) *+40 v6"},
      {72, "B2 2/30 9x(-115,0) *+40 v6; B2 2/31 9x(115,0) *+40 v6"},
      {79, "B3 2/32 (0,0) 25 v6 d2"},
      {83, "B3 2/32 (0,0) 50 v6 d2"}},
     {}},
};

::testing::AssertionResult hasRow(const std::vector<Volley>& rows, const Volley& expected) {
    // A row holds all the shots of its frame, so the first row with the right frame settles the
    // answer. Both sides are wrapped as lists of one row to reuse the matching of * and the report
    // of sameVolleys.
    for (const Volley& row : rows) {
        if (row.frame == expected.frame) {
            return sameVolleys({expected}, {row});
        }
    }
    // A frame without a row is a failure of its own, so a volley that came one frame early or late
    // is reported as missing.
    return ::testing::AssertionFailure() << "nothing fired at frame " << expected.frame
                                         << ", expected \"" << expected.shots << "\"";
}

// Joins the boss fixture with a table row as its parameter; GetParam hands the test its BossCase.
class BossFight : public BossTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossFight, FliesInFightsBothPhasesAndDies) {
    const BossCase& boss = GetParam();
    BossPlane* fighter = startBoss(boss.stage);
    ASSERT_NE(fighter, nullptr);
    const BossTraits traits = fighter->traits();
    // Ties the traits to the stage: sheet 1 with kind 1, for example, gives 3 + 1 + 1 = stage 5. A
    // boss wired to the wrong stage stops matching here, before its volleys are compared.
    EXPECT_EQ(3 * traits.sheet + traits.kind + 1, boss.stage);
    EXPECT_EQ(fighter->position(), BossRoster::startFor(boss.stage));

    // The 2 seconds of cruise after the burst leave room for new volleys, which the check of
    // log.after needs.
    const FightLog log = fight(*fighter, 2.0f);
    // Read after the whole fight, so it shows that the boss came down by entryDrop and that cruise
    // and burst left its height alone.
    EXPECT_NEAR(fighter->positionY(), BossRoster::startFor(boss.stage).y - traits.entryDrop, 1e-3f);
    EXPECT_TRUE(sameVolleys(boss.cruise, log.cruise));
    EXPECT_TRUE(sameVolleys(boss.burst, log.burst));
    for (const Volley& later : boss.burstLater) {
        EXPECT_TRUE(hasRow(log.burst, later));
    }

    // The burst waits for the cruise length and the window, and lasts its length exactly.
    EXPECT_GE(log.burstStart, static_cast<int>(std::lround(traits.cruiseSeconds * 60.0f)));
    // The cruise length is only a lower bound, because the boss must also stand between windowLeft
    // and windowRight when it bursts; both ends of the window are allowed.
    EXPECT_GE(log.burstX, traits.windowLeft);
    EXPECT_LE(log.burstX, traits.windowRight);
    // Rounded, not truncated: seconds times 60 in floating point may land just under a whole
    // number, and cutting it off would expect one frame too few.
    EXPECT_EQ(log.burstFrames, static_cast<int>(std::lround(traits.burstSeconds * 60.0f)));
    EXPECT_TRUE(fighter->isCruising());
    EXPECT_FALSE(log.after.empty()) << "cruising again after the burst";

    // Killed: removed at the end of the frame, its gauge with it, and a blast clears the fire.
    const engine::WeakPtr<engine::ProgressTimer> gauge(fighter->hpGauge());
    ASSERT_FALSE(gauge.expired());
    const int scoreBefore = GameDate::score;
    // The hero holds its fire in this battle, so the boss still has its full hit points and this
    // hit takes them to exactly 0. Death and score follow at once; the removal needs the step
    // below.
    fighter->setReomve(false, traits.hp);
    EXPECT_TRUE(fighter->isDead());
    EXPECT_EQ(GameDate::score, scoreBefore + static_cast<int>(traits.score));
    headless.step();
    EXPECT_TRUE(battletest::mediator().enemies().empty());
    EXPECT_TRUE(gauge.expired());
    // The hero's fire list is searched by type, since the blast is put among the hero's shots.
    bool blast = false;
    for (EnemySpriteModel* shot : battletest::mediator().heroFire()) {
        blast = blast || dynamic_cast<Boom*>(shot) != nullptr;
    }
    EXPECT_TRUE(blast);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, BossFight, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BossCase>& tested) {
                             // The stage becomes the test's name, such as Boss7. GoogleTest wants
                             // these names to be unique, so a stage may have only one row in
                             // kCases.
                             return "Boss" + std::to_string(tested.param.stage);
                         });

// Where a pattern depends on a draw or a count, it must hold however the draws fall: checked over
// several seeds' worth of volleys.
TEST_F(BossTest, RandomBasesStayInTheirRanges) {
    struct Range {
        int stage;
        // Ends in a space, right before the base angle, so the number starts at the first
        // character after the prefix. It must match the text of newShots exactly, including the
        // count of shots in the ring.
        std::string prefix;  // The ring, up to its base.
        // Both limits are allowed values, in degrees.
        float low;
        float high;
    };
    const std::vector<Range> ranges = {
        {9, "B2 2/21 9x(0,-110) ", -30.0f, -16.0f},  {10, "B3 0/32 12x(0,0) ", -40.0f, -21.0f},
        {10, "B3 0/31 12x(0,0) ", -15.0f, -1.0f},    {11, "B3 1/30 12x(-115,-20) ", -30.0f, -16.0f},
        {12, "B2 2/30 9x(-115,0) ", -30.0f, -16.0f},
    };
    for (const Range& range : ranges) {
        BossPlane* boss = startBoss(range.stage);
        ASSERT_NE(boss, nullptr);
        // No cruise is recorded after the burst, as the rings looked for here are searched in the
        // burst rows only.
        const FightLog log = fight(*boss, 0.0f);
        int seen = 0;
        for (const Volley& row : log.burst) {
            // One row can hold several rings, so the search goes on from just after each match
            // until the row has no more.
            for (std::size_t at = row.shots.find(range.prefix); at != std::string::npos;
                 at = row.shots.find(range.prefix, at + 1)) {
                // std::stof stops at the first character that cannot belong to the number: from
                // "-23+40 v5" it reads -23, the base, and leaves the step between the shots alone.
                const float base = std::stof(row.shots.substr(at + range.prefix.size()));
                EXPECT_GE(base, range.low) << range.prefix;
                EXPECT_LE(base, range.high) << range.prefix;
                ++seen;
            }
        }
        // At least two rings must have been found. If the pattern changed and the prefix matched
        // nothing, the range checks above would never run and the test would pass without testing
        // anything.
        EXPECT_GT(seen, 1) << range.prefix;
        // The fixture prepares the game once per test, not once per pass of the loop, so the next
        // boss needs the old battle cleared and the state reset here.
        battletest::clearGame();
        battletest::resetGame();
    }
}

// An aimed shot points from the boss's centre at the hero, wherever it leaves the boss (Boss9's
// from its head, 100 points above the centre).
TEST_F(BossTest, AimedShotsPointFromTheCentreAtTheHero) {
    struct Aimed {
        int stage;
        // Picks out the aimed shots by their kind, as the same boss also fires shots at fixed
        // angles.
        int kind;
    };
    const engine::Vec2 heroAt(120.0f, 160.0f);
    for (const Aimed aimed : {Aimed{8, 20}, Aimed{9, 21}}) {
        BossPlane* boss = startBoss(aimed.stage);
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(battletest::flyBossIn(headless, *boss));
        // Moved only after the arrival, and well to the left of the middle, so that the expected
        // angle is not simply straight down.
        battletest::hero().setPosition(heroAt);
        int checked = 0;
        // 60 frames cover several aimed shots: the table has both bosses firing them in frames 1,
        // 2, 3 and 24 of the cruise.
        for (int frame = 0; frame < 60; ++frame) {
            headless.step();
            // Fired this frame, from where the boss now stands.
            for (EnemySpriteModel* entity : battletest::mediator().enemyFire()) {
                auto* shot = dynamic_cast<BossBulletet*>(entity);
                // The tag marks shots that have been checked. The boss keeps moving, so its
                // position matches a shot's aim only in the frame of firing; testing an older shot
                // again would compare it with the wrong centre.
                if (shot != nullptr && shot->kind() == aimed.kind && shot->tag() != 1) {
                    shot->setTag(1);
                    // The angle is taken from the boss's position even for stage 9, whose shots
                    // start 100 points higher. Aiming from the muzzle instead would give a
                    // different angle and fail.
                    EXPECT_NEAR(shot->rotation(), Common::getAngle(heroAt, boss->position()), 1e-3f)
                        << aimed.stage;
                    ++checked;
                }
            }
        }
        // More than one shot must have been compared, so a boss that fired nothing of this kind
        // cannot pass.
        EXPECT_GT(checked, 1) << aimed.stage;
        battletest::clearGame();
        battletest::resetGame();
    }
}

}  // namespace
}  // namespace bosstest
