// The second family of small enemies and the gift plane, each followed through its flight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/battle/enemies/EnemyC.h"
#include "Classes/battle/enemies/EnemyD.h"
#include "Classes/battle/enemies/EnemyE.h"
#include "Classes/battle/enemies/EnemyF.h"
#include "Classes/battle/enemies/EnemyG.h"
#include "Classes/battle/enemies/EnemyH.h"
#include "Classes/battle/enemies/GiftEnemy.h"
#include "Classes/foundation/Common.h"
#include "tests/game/enemies/EnemyTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// The sideways step follows a sine, so the plane swings out to one side during the first half wave
// and comes back during the second. Over a wave of 103 frames the sines of the first half add up
// to about 103 / π = 32.8, and 5 times that is the 164 points of farthestX.
TEST_F(EnemyTest, EnemyCWeavesDownFacingItsWayAndNeverFires) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int side;
        float farthestX;  // Half a wave out: 5 × the sum of the sines, about 164 points.
    };
    for (const Case& c : {Case{1, 240.0f - 163.6f}, Case{-1, 240.0f + 163.6f}}) {
        SCOPED_TRACE(c.side);
        clearField();
        Flight flight(headless, EnemyC::EnemyInit(1, c.side, 0, {240.0f, 900.0f}));
        flight.runUntilGone(400);
        EXPECT_FLOAT_EQ(flight.at(101).y, 400.0f);  // 5 points a frame from frame 2.
        float farthest = 240.0f;
        // One full wave is enough to find the turning point; side 1 swings left, so its farthest x
        // is the smallest.
        for (int f = 0; f <= 104; ++f) {
            farthest = c.side == 1 ? std::min(farthest, flight.at(f).x)
                                   : std::max(farthest, flight.at(f).x);
        }
        EXPECT_NEAR(farthest, c.farthestX, 0.5f);
        EXPECT_NEAR(flight.at(104).x, 240.0f, 1.0f);  // A full wave in about 103 frames.
        // The run stops in the frame the plane dies and Flight still holds a reference to it, so
        // the rotation read here belongs to the last recorded step.
        EXPECT_NEAR(flight.enemy().rotation(),
                    Common::getAngle(flight.at(flight.goneAt()), flight.at(flight.goneAt() - 1)),
                    1e-3f);
        // This pair of checks pins the end to one frame: the first in which the plane's centre is
        // more than its full height below the screen.
        EXPECT_LT(flight.at(flight.goneAt()).y + flight.size().height, 0.0f);
        EXPECT_GE(flight.at(flight.goneAt() - 1).y + flight.size().height, 0.0f);
        EXPECT_TRUE(flight.shots().empty());
    }
    EXPECT_EQ(GameDate::score, 0);
}

// The plane falls 5.5 points a frame from the first frame on, so 100 frames take it from 1100 to
// 550.
TEST_F(EnemyTest, EnemyDDropsStraightFromWhereTheSpawnerPutsIt) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    EnemyD* plane = EnemyD::EnemyInit(10, 1);
    // Must come before the Flight is built, because its constructor records the current position
    // as frame 0.
    plane->setPosition(160.0f, 1100.0f);
    Flight flight(headless, plane);
    flight.runUntilGone(400);
    expectNear(flight.at(100), {160.0f, 550.0f}, 1e-3f);
    EXPECT_LT(flight.at(flight.goneAt()).y + flight.size().height, 0.0f);
    EXPECT_GE(flight.at(flight.goneAt() - 1).y + flight.size().height, 0.0f);
    EXPECT_TRUE(flight.shots().empty());
}

// The drop from 900 to 480 takes 105 frames at 4 points a frame. A hold of 150 frames makes 256
// the first frame below the line; spread mode stays 60 frames longer, hence 316.
TEST_F(EnemyTest, EnemyEHoldsOnItsLineFiresByModeAndPeelsOffAwayFromTheMiddle) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int mode;
        float x;
        int shots;
        std::vector<int> gaps;
        int leavesAt;  // The first frame below the line.
        float stepX;
        float rotation;
    };
    const std::vector<int> spreads = {5, 5, 5, 5, 35, 5, 5, 5, 5, 35, 5, 5, 5, 5};
    const std::vector<int> bursts = {5, 5, 35, 5, 5, 35, 5, 5};
    // On the line at frame 105; firing from the hold's fifth frame; the hold is 2.5 s, one more
    // after spread mode's last volley.
    const std::vector<Case> cases = {
        {0, 160.0f, 45, spreads, 316, -2.0f, 30.0f},
        {-1, 320.0f, 9, bursts, 256, 2.0f, -30.0f},
        {1, 240.0f, 9, bursts, 256, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clearField();
        Flight flight(headless, EnemyE::EnemyInit(1, c.mode, 0, {c.x, 900.0f}));
        flight.runUntilGone(600);
        expectNear(flight.at(105), {c.x, 480.0f}, 1e-3f);
        int leaves = 106;
        // Searches from the first frame of the hold. If the plane never left the line, at() would
        // throw at the end of the path, so the loop can't run forever.
        while (flight.at(leaves).y >= 480.0f) {
            ++leaves;
        }
        EXPECT_EQ(leaves, c.leavesAt);
        // Left of the middle it leaves to the left, right of it to the right, and from x 240
        // straight down. The rotation has its own check because it isn't the angle of this step: 2
        // across and 4 down is about 26.6°, not 30°.
        expectNear(flight.at(leaves + 10) - flight.at(leaves + 9), {c.stepX, -4.0f}, 1e-3f);
        EXPECT_FLOAT_EQ(flight.enemy().rotation(), c.rotation);

        EXPECT_EQ(static_cast<int>(flight.shots().size()), c.shots);
        const std::vector<int> frames = flight.shotFrames();
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), 110);
        EXPECT_EQ(gaps(frames), c.gaps);
        for (std::size_t i = 0; i < flight.shots().size(); ++i) {
            const SeenShot& shot = flight.shots()[i];
            EXPECT_FLOAT_EQ(shot.speed, 5.0f);
            if (c.mode == 0) {
                EXPECT_EQ(shot.kind, 3);
                EXPECT_FLOAT_EQ(shot.angle, (std::vector<float>{30.0f, 0.0f, -30.0f})[i % 3]);
            } else {
                EXPECT_EQ(shot.kind, 7);
                // The bursts end at frame 210, well within the hold, so the position at the end of
                // the frame is also the one the shot was fired from.
                EXPECT_TRUE(headsAt(shot, hero().position(), shot.owner));
            }
        }
    }
}

// Frames 105, 150 and 195 are 45 apart, which is 0.75 s. The run of 200 frames stops before a
// fourth ring is due at 240, so three rings of twelve make 36 shots.
TEST_F(EnemyTest, EnemyFFiresARingOfTwelveEveryThreeQuartersOfASecond) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    Flight flight(headless, EnemyF::EnemyInit(1, -1, 0, {240.0f, 900.0f}));
    flight.run(200);
    EXPECT_FLOAT_EQ(flight.at(100).y, 650.0f);
    EXPECT_EQ(flight.shotFrames(), (std::vector<int>{105, 150, 195}));
    ASSERT_EQ(flight.shots().size(), 36u);
    for (std::size_t i = 0; i < 36; ++i) {
        const SeenShot& shot = flight.shots()[i];
        EXPECT_EQ(shot.kind, 2);
        EXPECT_FLOAT_EQ(shot.speed, 5.0f);
        EXPECT_FLOAT_EQ(shot.angle, 30.0f * static_cast<float>(i % 12));
        // From the centre, one step on.
        const float a = shot.angle * 0.017453292f;
        expectNear(shot.at, shot.owner + Vec2(-5.0f * std::sin(a), -5.0f * std::cos(a)), 1e-3f);
    }
}

// Index 0 comes in from the left and index 1, half a second later, from the right; multiplying by
// direction lets one set of checks serve both.
TEST_F(EnemyTest, EnemyGBouncesOnceAndFiresTwiceAtTheHero) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int index;
        Vec2 start;
        float direction;
    };
    for (const Case& c : {Case{0, {-100.0f, 900.0f}, 1.0f}, Case{1, {580.0f, 900.0f}, -1.0f}}) {
        SCOPED_TRACE(c.index);
        clearField();
        Flight flight(headless, EnemyG::EnemyInit(1, 1, c.index, c.start));
        flight.runUntilGone(600);
        const int start = startFrame(c.index);
        const float w = flight.size().width;
        expectNear(flight.at(start + 10), c.start + Vec2(50.0f * c.direction, -40.0f), 1e-3f);
        // Read after the flight, so this is the heading after the bounce: the plane that came from
        // the left now flies left, and 45 points down to the left.
        EXPECT_FLOAT_EQ(flight.enemy().rotation(), 45.0f * c.direction);

        // Exactly one turn, just past the far side's line.
        int turns = 0;
        // Starts at start + 2 so that the first step compared is the one from start to start + 1,
        // the plane's first move. A negative product means that the sideways direction changed
        // between two steps.
        for (int f = start + 2; f <= flight.goneAt(); ++f) {
            const float before = flight.at(f - 1).x - flight.at(f - 2).x;
            const float now = flight.at(f).x - flight.at(f - 1).x;
            if (before * now < 0.0f) {
                ++turns;
                const float line = c.direction > 0.0f ? 480.0f - w / 2.0f : w / 2.0f;
                // The plane turns in the frame after it passes the line: its position before the
                // turning step is beyond the line, and the one before that isn't yet.
                EXPECT_GT((flight.at(f - 1).x - line) * c.direction, 0.0f);
                EXPECT_LE((flight.at(f - 2).x - line) * c.direction, 0.0f);
            }
        }
        EXPECT_EQ(turns, 1);
        EXPECT_LT(flight.at(flight.goneAt()).y + flight.size().height, 0.0f);

        // 1.0 s and 1.7 s after it starts moving.
        EXPECT_EQ(flight.shotFrames(), (std::vector<int>{start + 60, start + 102}));
        for (const SeenShot& shot : flight.shots()) {
            EXPECT_EQ(shot.kind, 6);
            EXPECT_FLOAT_EQ(shot.speed, 5.0f);
            EXPECT_TRUE(headsAt(shot, hero().position(), shot.owner));
        }
    }
}

// The drop from 900 to 370 takes 106 frames at 5 points a frame, and the hold lasts until frame
// 166. The ring comes in the arrival frame, the twin guns only after the slide has begun.
TEST_F(EnemyTest, EnemyHRingsOnItsLineThenSlidesClimbsAndFiresItsTwinGuns) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        float x;
        float slide;
    };
    for (const Case& c : {Case{180.0f, -4.0f}, Case{300.0f, 4.0f}}) {
        SCOPED_TRACE(c.x);
        clearField();
        Flight flight(headless, EnemyH::EnemyInit(1, 1, 0, {c.x, 900.0f}));
        flight.runUntilGone(800);
        const engine::Size size = flight.size();
        expectNear(flight.at(106), {c.x, 370.0f}, 1e-3f);
        expectNear(flight.at(166), {c.x, 370.0f}, 1e-3f);  // The 1 s hold.
        expectNear(flight.at(170) - flight.at(169), {c.slide, 0.0f}, 1e-3f);
        // Out at the side it turns back across and climbs out through the top, only there.
        const int climbFrom = 166 + static_cast<int>(std::ceil(130.0f / 4.0f)) + 1;
        expectNear(flight.at(climbFrom + 1) - flight.at(climbFrom), {-c.slide * 0.875f, 3.5f},
                   1e-3f);
        EXPECT_GE(flight.at(flight.goneAt()).y + size.height, 1100.0f);
        EXPECT_LT(flight.at(flight.goneAt() - 1).y + size.height, 1100.0f);

        std::vector<int> pairs;
        for (const SeenShot& shot : flight.shots()) {
            SCOPED_TRACE(shot.frame);
            EXPECT_FLOAT_EQ(shot.speed, 5.0f);
            if (shot.kind == 4) {
                EXPECT_EQ(shot.frame, 106);
                const float a = shot.angle * 0.017453292f;
                expectNear(shot.at, shot.owner + Vec2(-5.0f * std::sin(a), -5.0f * std::cos(a)),
                           1e-3f);
                continue;
            }
            EXPECT_EQ(shot.kind, 5);
            EXPECT_FLOAT_EQ(shot.angle, 0.0f);
            EXPECT_NEAR(std::fabs(shot.at.x - shot.owner.x), 25.0f, 1e-3f);
            // The muzzles are half the plane's height below its centre, and the shot has already
            // made its first step of 5 down.
            EXPECT_NEAR(shot.at.y, shot.owner.y - size.height / 2.0f - 5.0f, 1e-3f);
            // Both shots of a pair come in the same frame, so the frame is added once.
            if (pairs.empty() || pairs.back() != shot.frame) {
                pairs.push_back(shot.frame);
            }
        }
        std::vector<float> ring;
        for (const SeenShot& shot : flight.shots()) {
            if (shot.kind == 4) {
                ring.push_back(shot.angle);
            }
        }
        // Ten shots 36° apart fill the circle; comparing the list also fixes their order.
        EXPECT_EQ(ring, (std::vector<float>{0, 36, 72, 108, 144, 180, 216, 252, 288, 324}));
        // After 2.55 s of movement, then every 0.25 s with 0.35 s after every eighth pair.
        // After 2.55 s of movement, then every 0.25 s. The climb crosses the screen and takes the
        // plane out through the far side before the eighth pair's longer rest is over, so later
        // pairs are born outside and go at once.
        EXPECT_EQ(pairs, (std::vector<int>{213, 228, 243, 258, 273, 288, 303, 318}));
    }
}

// The plane moves from the first frame on, so ten frames give exactly ten steps.
TEST_F(EnemyTest, AGiftPlaneFliesStraightAndGoesFarOutsideTheScreen) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        int side;
        Vec2 start;
        Vec2 step;
        float rotation;
    };
    for (const Case& c : {Case{0, {200.0f, 900.0f}, {0.0f, -8.0f}, 0.0f},
                          Case{1, {-50.0f, 400.0f}, {6.0f, 0.0f}, -90.0f},
                          Case{-1, {530.0f, 400.0f}, {-6.0f, 0.0f}, 90.0f}}) {
        SCOPED_TRACE(c.side);
        clearField();
        Flight flight(headless, GiftEnemy::EnemyInit(c.side, 0, 0, c.start));
        // Checked before any frame has run, so EnemyInit itself must set it. -90 faces right and
        // 90 left, matching the steps.
        EXPECT_FLOAT_EQ(flight.enemy().rotation(), c.rotation);
        flight.runUntilGone(400);
        expectNear(flight.at(10), c.start + c.step * 10.0f, 1e-3f);
        const engine::Size size = flight.size();
        const Vec2 end = flight.at(flight.goneAt());
        const Vec2 before = flight.at(flight.goneAt() - 1);
        if (c.side == 0) {
            EXPECT_LT(end.y + size.height, 0.0f);
            EXPECT_GE(before.y + size.height, 0.0f);
        } else if (c.side == 1) {
            // At the sides reaching the limit is enough, while at the bottom the plane has to be
            // past it; the frame before must still be short of it.
            EXPECT_GE(end.x + size.width, 650.0f);
            EXPECT_LT(before.x + size.width, 650.0f);
        } else {
            EXPECT_LE(end.x + size.width, -250.0f);
            EXPECT_GT(before.x + size.width, -250.0f);
        }
        EXPECT_TRUE(flight.shots().empty());
    }
}

}  // namespace
}  // namespace battletest
