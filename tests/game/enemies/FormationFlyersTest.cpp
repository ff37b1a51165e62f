// The six formation flyers, each followed through its whole flight: where it is, when its
// shots come, how many and at what angles, and how it ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Classes/battle/enemies/Enemy1.h"
#include "Classes/battle/enemies/Enemy2.h"
#include "Classes/battle/enemies/Enemy3.h"
#include "Classes/battle/enemies/Enemy4.h"
#include "Classes/battle/enemies/EnemyA.h"
#include "Classes/battle/enemies/EnemyB.h"
#include "tests/game/enemies/EnemyTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// Moving at most 6 points a frame, a plane is within this of where its script puts it.
constexpr float kOneFrame = 7.0f;

// Runs each case two frames past the expected end without stopping at it, then checks the recorded
// path. After the wait the legs take 72, 30 and 72 frames, which is 1.2 s, 0.5 s and 1.2 s at 60
// frames a second. The first drops 400 points, about 5.6 a frame, so kOneFrame allows one frame of
// slip.
TEST_F(EnemyTest, Enemy1DivesViaItsSidePointAndLeavesWithoutFiring) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int side;
        int index;
        Vec2 start;
    };
    for (const Case& c : {Case{0, 0, {180.0f, 900.0f}}, Case{1, 2, {300.0f, 900.0f}}}) {
        SCOPED_TRACE(c.side);
        Flight flight(headless, Enemy1::EnemyInit(1, c.side, c.index, c.start));
        const float w = flight.size().width;
        const int wait = 30 * c.index;
        flight.run(wait + 174 + 2);
        expectNear(flight.at(wait), c.start, 0.01f);
        expectNear(flight.at(wait + 72), {c.start.x, 500.0f}, kOneFrame);
        expectNear(flight.at(wait + 102), {c.side == 0 ? w / 2.0f : 480.0f - w / 2.0f, 380.0f},
                   kOneFrame);
        // For a plane still alive goneAt() is 0, so this would read the start point at y 900 and
        // fail.
        expectNear(flight.at(flight.goneAt()), {240.0f, -100.0f}, kOneFrame);
        EXPECT_NEAR(flight.goneAt(), wait + 174, 2);
        EXPECT_TRUE(flight.shots().empty());
        EXPECT_EQ(GameDate::score, 0);
    }
}

// A volley is five spreads 5 frames apart, and the next volley starts 35 frames after the last
// spread. Three volleys make 15 firing frames, and three shots in each make 45. The gaps add up to
// 130, so with the first spread at frame 91 the last comes at 221.
TEST_F(EnemyTest, Enemy2FiresThreeVolleysOfFiveSpreadsFromItsStation) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int side;
        Vec2 start;
        Vec2 station;
    };
    for (const Case& c : {Case{0, {-100.0f, -100.0f}, {160.0f, 400.0f}},
                          Case{1, {580.0f, -100.0f}, {320.0f, 400.0f}},
                          Case{2, {240.0f, 900.0f}, {240.0f, 500.0f}}}) {
        SCOPED_TRACE(c.side);
        // Each Flight starts with an empty set of seen shots, so a shot left in the enemy-fire
        // list by the case before would be counted as this plane's.
        clearField();
        Flight flight(headless, Enemy2::EnemyInit(1, c.side, 0, c.start));
        flight.runUntilGone(400);
        expectNear(flight.at(90), c.station, kOneFrame);
        expectNear(flight.at(210), c.station, 0.01f);  // Holding.
        EXPECT_NEAR(flight.goneAt(), 330, 2);
        expectNear(flight.at(flight.goneAt()), {c.station.x, 900.0f}, kOneFrame);

        const std::vector<int> frames = flight.shotFrames();
        ASSERT_EQ(frames.size(), 15u);
        EXPECT_NEAR(frames.front(), 91, 1);
        EXPECT_EQ(gaps(frames), (std::vector<int>{5, 5, 5, 5, 35, 5, 5, 5, 5, 35, 5, 5, 5, 5}));
        ASSERT_EQ(flight.shots().size(), 45u);
        const float noseDrop = flight.size().height / 2.0f;
        for (std::size_t i = 0; i < 45; ++i) {
            const SeenShot& shot = flight.shots()[i];
            EXPECT_EQ(shot.kind, 3);
            EXPECT_FLOAT_EQ(shot.speed, 5.0f);
            // Shots of one frame are recorded in list order, so i % 3 is the place within a
            // spread. A rotation r heads along (-sin r, -cos r): 30 goes down to the left, 0
            // straight down, -30 down to the right.
            EXPECT_FLOAT_EQ(shot.angle, (std::vector<float>{30.0f, 0.0f, -30.0f})[i % 3]);
            // From the nose, one step on; the plane fires before its flight action moves it.
            const float noseY = flight.at(shot.frame - 1).y - noseDrop;
            // One step lowers the middle shot by 5 points and the outer two by 5 × cos 30°, about
            // 4.33.
            EXPECT_NEAR(shot.at.y, noseY - 5.0f * std::cos(shot.angle * 0.01745f), 0.01f);
        }
        EXPECT_EQ(GameDate::score, 0);
    }
}

// The aim is checked on every shot of the flight, but the timing only on the first twelve gaps.
TEST_F(EnemyTest, Enemy3FlysToItsFanStationAndFiresAimedBursts) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int side;
        int index;
        Vec2 station;
        // Index 0 opens with a burst of three (5, 5, then the 35 rest), index 1 with a burst of
        // two (5, then 35). After that both fire threes, with a rest of 35 after the second burst
        // and 74 after the third and fourth.
        std::vector<int> firstGaps;  // shotCount starts at the index, so the bursts shift.
    };
    const std::vector<Case> cases = {
        {0, 0, {180.0f, 400.0f}, {5, 5, 35, 5, 5, 35, 5, 5, 74, 5, 5, 74}},
        {0, 1, {80.0f, 550.0f}, {5, 35, 5, 5, 35, 5, 5, 74, 5, 5, 74, 5}},
        {1, 1, {400.0f, 550.0f}, {5, 35, 5, 5, 35, 5, 5, 74, 5, 5, 74, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side * 10 + c.index);
        clearField();
        const Vec2 start(c.side == 0 ? -100.0f : 580.0f, 400.0f);
        Flight flight(headless, Enemy3::EnemyInit(1, c.side, c.index, start));
        flight.runUntilGone(500);
        const int wait = 30 * c.index;
        expectNear(flight.at(wait), start, 0.01f);
        expectNear(flight.at(wait + 90), c.station, kOneFrame);
        expectNear(flight.at(wait + 260), c.station, 0.01f);
        EXPECT_NEAR(flight.goneAt(), wait + 390, 2);

        const std::vector<int> frames = flight.shotFrames();
        // More than twelve firing frames give at least twelve gaps, so the resize below can only
        // cut the list and never pads it with zeros.
        ASSERT_GT(frames.size(), c.firstGaps.size());
        EXPECT_NEAR(frames.front(), wait + 91, 1);
        std::vector<int> first = gaps(frames);
        first.resize(c.firstGaps.size());
        EXPECT_EQ(first, c.firstGaps);
        for (const SeenShot& shot : flight.shots()) {
            EXPECT_EQ(shot.kind, 7);
            EXPECT_FLOAT_EQ(shot.speed, 5.0f);
            EXPECT_TRUE(headsAt(shot, hero().position(), flight.at(shot.frame - 1))) << shot.frame;
        }
    }
}

// Each shot must find the plane exactly on the next corner in order, so the shots also prove the
// route. Six shots are more than one round: side 0 passes corners 0, 1, 2, 3, 0, 1 and side 1
// passes 2, 3, 0, 1, 2, 3.
TEST_F(EnemyTest, Enemy4PatrolsTheRectangleWithAShotAtEveryCornerForTenSeconds) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int side;
        Vec2 start;
        int firstCorner;  // Into the corner order below.
    };
    for (const Case& c : {Case{0, {-340.0f, 160.0f}, 0}, Case{1, {820.0f, 640.0f}, 2}}) {
        SCOPED_TRACE(c.side);
        clearField();
        Flight flight(headless, Enemy4::EnemyInit(1, c.side, 0, c.start));
        const float halfW = flight.size().width / 2.0f;
        // Counter-clockwise: bottom right, top right, top left, bottom left.
        const std::vector<Vec2> corners = {
            {480.0f - halfW, 160.0f}, {480.0f - halfW, 640.0f}, {halfW, 640.0f}, {halfW, 160.0f}};
        flight.run(2);
        EXPECT_FALSE(flight.enemy().isDead()) << "far outside, yet on its way in";
        flight.runUntilGone(1000);

        ASSERT_GE(flight.shots().size(), 6u);
        for (std::size_t i = 0; i < flight.shots().size(); ++i) {
            const SeenShot& shot = flight.shots()[i];
            SCOPED_TRACE(shot.frame);
            EXPECT_LE(shot.frame, 600);
            expectNear(shot.owner, corners[(c.firstCorner + i) % 4], 0.01f);
            EXPECT_EQ(shot.kind, 7);
            EXPECT_TRUE(headsAt(shot, hero().position(), shot.owner));
        }
        // After 10 s it flies on and goes once a full size outside.
        ASSERT_GT(flight.goneAt(), 600);
        const Vec2 end = flight.at(flight.goneAt());
        const engine::Size size = flight.size();
        EXPECT_TRUE(end.x + size.width <= 0.0f || end.x - size.width >= 480.0f ||
                    end.y + size.height <= 0.0f || end.y - size.height >= 800.0f);
    }
}

// The plane drops 500 points in 100 frames, then takes 90 frames for half a circle round (240,
// 400) with radius 120. That gives the end point on the other side and the lowest y, 400 - 120 =
// 280.
TEST_F(EnemyTest, EnemyASwingsThroughHalfTheCircleWithOneShot) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int side;
        int index;
        Vec2 start;
        Vec2 end;  // The opposite side of the circle.
        // True once the plane is on the firing side, 40 points before the middle: side 1 moves
        // left and fires from x 280 down, side -1 moves right and fires from x 200 up.
        bool (*fires)(float x);
    };
    const std::vector<Case> cases = {
        {1, 0, {360.0f, 900.0f}, {120.0f, 400.0f}, [](float x) { return x <= 280.0f; }},
        {-1, 2, {120.0f, 900.0f}, {360.0f, 400.0f}, [](float x) { return x >= 200.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        clearField();
        Flight flight(headless, EnemyA::EnemyInit(1, c.side, c.index, c.start));
        flight.runUntilGone(600);
        const int start = startFrame(c.index);
        expectNear(flight.at(start), c.start, 0.01f);
        expectNear(flight.at(start + 100), {c.start.x, 400.0f}, 0.01f);  // On the circle.
        expectNear(flight.at(start + 190), c.end, 0.01f);
        float lowest = 900.0f;
        for (int f = 0; f <= flight.goneAt(); ++f) {
            lowest = std::min(lowest, flight.at(f).y);
        }
        EXPECT_NEAR(lowest, 280.0f, 0.01f);

        ASSERT_EQ(flight.shots().size(), 1u);
        const SeenShot& shot = flight.shots()[0];
        EXPECT_EQ(shot.kind, 1);
        EXPECT_FLOAT_EQ(shot.speed, 5.0f);
        // Fired before the plane moves on round the circle.
        EXPECT_TRUE(headsAt(shot, hero().position(), flight.at(shot.frame - 1)));
        // The first circling frame that began at an x on the firing side.
        EXPECT_TRUE(c.fires(flight.at(shot.frame - 1).x));
        EXPECT_FALSE(c.fires(flight.at(shot.frame - 2).x));

        EXPECT_GT(flight.at(flight.goneAt()).y, 900.0f);
        EXPECT_LE(flight.at(flight.goneAt() - 1).y, 900.0f);
        EXPECT_EQ(GameDate::score, 0);
    }
}

// A loop has radius 200 round (240, 500) and takes 240 frames. Two loops therefore end 479 frames
// after the first circling frame: 59 + 479 = 538 for index 0 and 268 + 479 = 747 for index 7, the
// frames of the aimed shot.
TEST_F(EnemyTest, EnemyBLoopsTwiceFiringAtTheCentreThenAtTheHero) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int side;
        int index;
        Vec2 start;
        float quarterX;  // Where the first quarter loop takes it.
        std::vector<int> centreShots;
        int aimedShot;
    };
    // Index 0 starts at once and circles from frame 59: its clock reaches 3.6 s in 216 frames,
    // then 2.1 s more each time. Index 7 starts at frame 210 and its clock at 3.5 s, so its first
    // centre shot comes six frames into its loops.
    const std::vector<Case> cases = {
        {1, 0, {580.0f, 700.0f}, 40.0f, {274, 400, 526}, 538},
        {-1, 0, {-100.0f, 700.0f}, 440.0f, {274, 400, 526}, 538},
        {1, 7, {580.0f, 700.0f}, 40.0f, {273, 399, 525, 651}, 747},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side * 10 + c.index);
        clearField();
        Flight flight(headless, EnemyB::EnemyInit(1, c.side, c.index, c.start));
        flight.runUntilGone(1000);
        const int circlingFrom = startFrame(c.index) + 58;
        EXPECT_NEAR(flight.at(circlingFrom - 1).y, 700.0f, 0.01f);
        // Sixty frames make a quarter loop, which ends 200 points to the side of the centre and
        // level with it.
        expectNear(flight.at(circlingFrom + 59), {c.quarterX, 500.0f}, 0.01f);

        std::vector<int> centre;
        std::vector<int> aimed;
        for (const SeenShot& shot : flight.shots()) {
            SCOPED_TRACE(shot.frame);
            if (shot.kind == 0) {
                centre.push_back(shot.frame);
                EXPECT_FLOAT_EQ(shot.speed, 7.0f);
                EXPECT_TRUE(headsAt(shot, {240.0f, 500.0f}, flight.at(shot.frame - 1)));
            } else {
                aimed.push_back(shot.frame);
                EXPECT_EQ(shot.kind, 7);
                EXPECT_FLOAT_EQ(shot.speed, 5.0f);
                EXPECT_TRUE(headsAt(shot, hero().position(), flight.at(shot.frame - 1)));
                expectNear(shot.owner, {240.0f, 700.0f}, 0.01f);  // Back at the top.
            }
        }
        // Comparing whole lists also rules out extra shots. For index 0 the next centre shot would
        // be due at 526 + 126 = 652, after the loops have ended at 538.
        EXPECT_EQ(centre, c.centreShots);
        EXPECT_EQ(aimed, std::vector<int>{c.aimedShot});
        // It leaves the way it was going.
        const float endX = flight.at(flight.goneAt()).x;
        EXPECT_TRUE(c.side >= 0 ? endX <= -100.0f : endX >= 580.0f) << endX;
        // From x 240 to the limit at -100 or 580 is 340 points, covered in about 57 frames at 6
        // points a frame.
        EXPECT_NEAR(flight.goneAt(), c.aimedShot + 57, 2);
    }
}

}  // namespace
}  // namespace battletest
