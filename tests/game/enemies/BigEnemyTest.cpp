// The four big enemies followed through their flights: entry, firing window, the rest at the
// bottom edge, each pattern's times, counts and angles, the prize, and the tier's draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/battle/enemies/EnemyBig1.h"
#include "Classes/battle/enemies/EnemyBig2.h"
#include "Classes/battle/enemies/EnemyBig3.h"
#include "Classes/battle/enemies/EnemyBig4.h"
#include "Classes/battle/enemies/EnemyF.h"
#include "Classes/battle/entity/Explosion.h"
#include "Classes/battle/hero/PropItem.h"
#include "Classes/foundation/Common.h"
#include "Classes/tools/GameRandom.h"
#include "engine/audio/AudioEngine.h"
#include "tests/game/enemies/EnemyTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// The timetable test also expects a drawn big enemy to appear at exactly this point. The entry
// frames in the table below count from here, for example 430 points down to a station at 470.
const Vec2 kStart{240.0f, 900.0f};
// The battles here are of stage 1, whose sheet has the tier 1 images.

struct BigCase {
    const char* name;
    // Called inside the loop, after the game has been reset for the case, so that the enemy is
    // born into the battle it will fly in.
    std::function<BigEnemy*()> make;
    float hp;
    float station;     // y while firing.
    // At 60 frames a second, 120 frames are 2 s and 90 are 1.5 s.
    int entryFrames;   // Frames down to the station.
    int windowFrames;  // Frames of fire.
    float rest;        // y at the bottom edge.
    // Volleys times shots in each. EnemyBig1 fires a cross of four every 12 frames, so 600 frames
    // hold 50. The rings of EnemyBig2 come at 30, 60 and 90 and repeat every 198 frames. Five such
    // groups start within 900 frames, at 30, 228, 426, 624 and 822, and the last ends at 882,
    // which makes 15 rings of nine. The lines of EnemyBig3 repeat every 132 frames, giving seven
    // groups of three volleys. EnemyBig4 fires 75 crosses and 15 rings.
    int shots;         // In the whole window.
};

std::vector<BigCase> bigCases() {
    return {
        {"EnemyBig1", [] { return EnemyBig1::EnemyBigInit(0, 1, kStart); }, 1100.0f, 470.0f, 120,
         600, -30.0f, 50 * 4},
        {"EnemyBig2", [] { return EnemyBig2::EnemyBigInit(0, 1, kStart); }, 1100.0f, 470.0f, 120,
         900, -30.0f, 15 * 9},
        {"EnemyBig3", [] { return EnemyBig3::EnemyBigInit(0, 1, kStart); }, 1200.0f, 520.0f, 90,
         900, 20.0f, 21 * 3},
        {"EnemyBig4", [] { return EnemyBig4::EnemyBigInit(0, 1, kStart); }, 1200.0f, 470.0f, 120,
         900, -30.0f, 75 * 4 + 15 * 9},
    };
}

// The frames (counted from the window's opening) of each volley.
std::vector<int> volleyFrames(const Flight& flight, int opened) {
    std::vector<int> frames;
    // shotFrames() gives one entry for a volley, not one for a shot: the test of EnemyBig3 gets
    // five entries for its 15 shots.
    for (const int f : flight.shotFrames()) {
        frames.push_back(f - opened);
    }
    return frames;
}

TEST_F(EnemyTest, EachBigEnemyFliesDownFiresForItsWindowAndRestsSolidAtTheBottom) {
    for (const BigCase& c : bigCases()) {
        SCOPED_TRACE(c.name);
        // The case before ended with the hero's health at 0, so the next one needs a fresh game.
        resetGame();
        ASSERT_NE(enterStill(), nullptr);
        parkHeroAway();
        Flight flight(headless, c.make());
        // A cast to a reference throws when the type is wrong, so a factory returning another kind
        // of enemy fails here and not at a later call.
        BigEnemy& big = dynamic_cast<BigEnemy&>(flight.enemy());
        EXPECT_EQ(big.getType(), EntityType::kHeavy);
        EXPECT_FLOAT_EQ(big.getHp(), c.hp);
        const engine::Size image = big.contentSize();
        // The solid part is smaller than the picture: an image of 100 by 100 would give a
        // rectangle of 90 by 70.
        EXPECT_EQ(big.getCollisionRect().size,
                  engine::Size(0.9f * image.width, 0.7f * image.height));

        // Stopping one frame short pins the opening exactly: after 119 frames EnemyBig1 must still
        // hold its fire, and the 120th must open the window.
        flight.run(c.entryFrames - 1);
        EXPECT_FALSE(big.isFiring());
        flight.run(1);
        EXPECT_TRUE(big.isFiring());
        EXPECT_NEAR(big.positionY(), c.station, 1e-3f);
        EXPECT_FLOAT_EQ(big.positionX(), 240.0f);
        const int opened = flight.frame();

        // The extra 180 frames cover the way from the station down to the resting place. They also
        // let a shot fired after the window show up in the count below.
        flight.run(c.windowFrames + 60 + 120);
        EXPECT_FALSE(big.isFiring());
        EXPECT_NEAR(big.positionY(), c.rest, 1e-3f);
        EXPECT_EQ(static_cast<int>(flight.shots().size()), c.shots);
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(flight.shots().empty());
        // The last volley may fall on the closing frame itself: the 50th cross of EnemyBig1 comes
        // at 50 * 12 = 600, so the bound includes it.
        EXPECT_LE(flight.shots().back().frame - opened, c.windowFrames);
        EXPECT_FALSE(big.isDead()) << "it rests at the bottom edge";

        // Still solid there: flying into it costs 999 (the whole of the hero's health).
        hero().setPosition({240.0f, 10.0f});
        flight.run(1);
        EXPECT_FLOAT_EQ(ui().getHp(), 0.0f);
        // The crash takes 10 from the enemy, 1100 down to 1090 for EnemyBig1, so it outlives the
        // hero it ran into. The exact figure also shows that nothing else hurt it during the
        // flight.
        EXPECT_FLOAT_EQ(big.getHp(), c.hp - 10.0f);
        clearField();
    }
}

TEST_F(EnemyTest, TheCrossesSwingBetween0And90) {
    struct Case {
        const char* name;
        std::function<BigEnemy*()> make;
        // The angle of the first arm, cross by cross. The swing turns back once it has reached 90
        // or passed it. Steps of 6 land on 90 exactly, while steps of 8 go 88, 96 and then back to
        // 88, so EnemyBig4 overshoots by 6 degrees.
        std::vector<float> sweeps;  // Of the first crosses.
    };
    const std::vector<Case> cases = {
        {"EnemyBig1",
         [] { return EnemyBig1::EnemyBigInit(0, 1, kStart); },
         {6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 84, 78}},
        {"EnemyBig4",
         [] { return EnemyBig4::EnemyBigInit(0, 1, kStart); },
         {8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 88, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        ASSERT_NE(enterStill(), nullptr);
        parkHeroAway();
        Flight flight(headless, c.make());
        // Both classes reach their station after 120 frames, so the window has just opened.
        flight.run(120);
        const int opened = flight.frame();
        // A cross every 12 frames makes this just long enough for the listed sweeps: 17 * 12 = 204
        // frames for EnemyBig1.
        flight.run(12 * static_cast<int>(c.sweeps.size()));
        std::vector<float> sweeps;
        std::vector<int> frames;
        for (const SeenShot& shot : flight.shots()) {
            if (shot.kind != 2) {
                continue;  // The rings of EnemyBig4.
            }
            EXPECT_FLOAT_EQ(shot.speed, 5.0f);
            // The four shots of a cross share a frame, so a new frame number marks a new cross.
            // Its first shot carries the sweep, and the other three arms are passed over.
            if (frames.empty() || frames.back() != shot.frame - opened) {
                frames.push_back(shot.frame - opened);
                sweeps.push_back(shot.angle);
            }
        }
        EXPECT_EQ(sweeps, c.sweeps);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // The first cross comes 12 frames after the opening, not on it, hence i + 1.
            EXPECT_EQ(frames[i], 12 * static_cast<int>(i + 1)) << "every 0.2 s";
        }
        // Four arms a quarter turn apart, from the centre.
        std::vector<float> first;
        for (const SeenShot& shot : flight.shots()) {
            if (shot.kind == 2 && shot.frame - opened == 12) {
                first.push_back(shot.angle);
                // A shot has already flown one step of 5 when it is recorded, so a distance of 5
                // from the owner means that it was born at the centre.
                EXPECT_NEAR(std::hypot(shot.at.x - shot.owner.x, shot.at.y - shot.owner.y), 5.0f,
                            1e-3f);
            }
        }
        const float s = c.sweeps[0];
        // For EnemyBig1 this is 6, 96, 186 and 276. Whole degrees of this size are exact in a
        // float, so plain equality is enough.
        EXPECT_EQ(first, (std::vector<float>{s, s + 90.0f, s + 180.0f, s + 270.0f}));
        clearField();
    }
}

TEST_F(EnemyTest, TheRingsComeInThreesAndTurnAfterEachRest) {
    struct Case {
        const char* name;
        std::function<BigEnemy*()> make;
        int kind;
        bool firstBaseZero;
    };
    const std::vector<Case> cases = {
        {"EnemyBig2", [] { return EnemyBig2::EnemyBigInit(0, 1, kStart); }, 1, false},
        {"EnemyBig4", [] { return EnemyBig4::EnemyBigInit(0, 1, kStart); }, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        ASSERT_NE(enterStill(), nullptr);
        parkHeroAway();
        Flight flight(headless, c.make());
        BigEnemy& big = dynamic_cast<BigEnemy&>(flight.enemy());
        // Read before the first ring, because the base changes during the flight and the first
        // three rings are measured against this value.
        const float firstBase = big.ringBase();
        if (c.firstBaseZero) {
            EXPECT_FLOAT_EQ(firstBase, 0.0f);
        }
        flight.run(120);
        const int opened = flight.frame();
        flight.run(30 * 3);
        // The third ring has just gone out at frame 90 and the base has already turned for the
        // next three. It has to be read now, before the second group is through and can turn it
        // again.
        const float secondBase = big.ringBase();
        // Ends on frame 90 + 138 + 90 = 318, past the sixth ring at 288 and before the next group,
        // which would start at 426.
        flight.run(138 + 30 * 3);

        std::vector<int> frames;
        std::vector<std::vector<float>> rings;
        for (const SeenShot& shot : flight.shots()) {
            // EnemyBig4 fires crosses in the same window, and they would break up the grouping by
            // frame.
            if (shot.kind != c.kind) {
                continue;
            }
            if (frames.empty() || frames.back() != shot.frame - opened) {
                frames.push_back(shot.frame - opened);
                rings.emplace_back();
            }
            rings.back().push_back(shot.angle);
            EXPECT_FLOAT_EQ(shot.speed, 5.0f);
        }
        // 0.5 s apart, three at a time, then 2.3 s of rest.
        EXPECT_EQ(frames, (std::vector<int>{30, 60, 90, 228, 258, 288}));
        // Fatal, as is the size check in the loop, because the code after them indexes into the
        // rings.
        ASSERT_EQ(rings.size(), 6u);
        for (std::size_t r = 0; r < rings.size(); ++r) {
            SCOPED_TRACE(r);
            ASSERT_EQ(rings[r].size(), 9u);
            const float base = r < 3 ? firstBase : secondBase;
            // Each ring is shifted by its own amount between -30 and -16 degrees from the base.
            // With a base of 0 and a shift of -20 the shots leave at -20, 20, 60 and on to 300:
            // nine steps of 40 close the full turn.
            const float jitter = rings[r][0] - base;
            EXPECT_GE(jitter, -30.0f);
            EXPECT_LE(jitter, -16.0f);
            for (std::size_t k = 1; k < 9; ++k) {
                EXPECT_FLOAT_EQ(rings[r][k] - rings[r][k - 1], 40.0f);
            }
        }
        clearField();
    }
}

TEST_F(EnemyTest, EnemyBig3FiresThreeParallelLinesAtTheHero) {
    ASSERT_NE(enterStill(), nullptr);
    const Vec2 heroAt{100.0f, 150.0f};
    parkHero(heroAt);
    // The lines are aimed straight at the hero, who stands still for the whole flight, so it gets
    // a shield.
    hero().addProtect();
    Flight flight(headless, EnemyBig3::EnemyBigInit(0, 1, kStart));
    flight.run(90);
    const int opened = flight.frame();
    // Long enough for five volleys. The sixth would come at 174 + 21 = 195.
    flight.run(180);
    std::vector<int> frames = volleyFrames(flight, opened);
    // 0.35 s apart, three at a time, then 1.5 s of rest.
    EXPECT_EQ(frames, (std::vector<int>{21, 42, 63, 153, 174}));
    const std::vector<SeenShot>& shots = flight.shots();
    ASSERT_EQ(shots.size(), 15u);
    for (std::size_t volley = 0; volley < 5; ++volley) {
        SCOPED_TRACE(volley);
        // The list is in firing order, so the three shots of a volley lie side by side; the size
        // check above keeps this pointer in range.
        const SeenShot* three = &shots[3 * volley];
        const Vec2 from = three[0].owner;
        // Birth points relative to the enemy's centre, in firing order: the middle line first,
        // then the two at the sides, 50 out and 10 higher.
        const std::vector<Vec2> offsets = {{0.0f, 0.0f}, {-50.0f, 10.0f}, {50.0f, 10.0f}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(three[i].kind, 3);
            EXPECT_FLOAT_EQ(three[i].speed, 6.0f);
            EXPECT_FLOAT_EQ(three[i].angle, three[0].angle) << "parallel";
            const float a = three[i].angle * 0.017453292f;
            // Takes back the one step flown before the shot was recorded. At angle 0 the step is
            // (0, -6), so a shot seen at y 514 was born at 520.
            const Vec2 born = three[i].at - Vec2(-6.0f * std::sin(a), -6.0f * std::cos(a));
            EXPECT_NEAR(born.x, from.x + offsets[i].x, 1e-3f);
            EXPECT_NEAR(born.y, from.y + offsets[i].y, 1e-3f);
        }
        // The middle line alone points at the hero. The side lines share its angle, so they pass
        // beside the point it aims at.
        EXPECT_TRUE(headsAt(three[0], heroAt, from));
    }
}

TEST_F(EnemyTest, ABigEnemyShotDownDropsAPowerUpPerFatalHitAndPaysNoScore) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    struct Case {
        const char* name;
        int fatalHits;
    };
    for (const Case& c : {Case{"one hit", 1}, Case{"two in its last frame", 2}}) {
        SCOPED_TRACE(c.name);
        Flight flight(headless, EnemyBig1::EnemyBigInit(0, 1, kStart));
        // Halfway through the 120 frames of the entry.
        flight.run(60);
        // Killed during its entry: it never fires.
        const Vec2 at = flight.enemy().position();
        for (int i = 0; i < c.fatalHits; ++i) {
            Target* shot = Target::create(at, {20.0f, 20.0f});
            // Equal to the full health of EnemyBig1, so each bullet is fatal by itself. With two,
            // both strike within the same frame, and each must bring its own sound, prize and
            // explosion.
            shot->setAttack(1100.0f);
            mediator().addHeroBullet(shot);
        }
        // Both cases run in one battle without a reset, so the score and the record of effects are
        // cleared by hand just before the hit.
        GameDate::score = 0;
        Common::setPlayMusic(1, true);
        engine::AudioEngine::instance().stopAllEffects();  // Free channels for what comes.
        engine::AudioEngine::instance().clearRecentEffects();
        flight.run(1);
        EXPECT_TRUE(flight.enemy().isDead());
        const auto& played = engine::AudioEngine::instance().recentEffects();
        EXPECT_EQ(std::count(played.begin(), played.end(), "enemyBoom2.ogg"), c.fatalHits);
        EXPECT_EQ(GameDate::score, 0);
        const std::vector<PropItem*> drops = enemyFireOf<PropItem>();
        ASSERT_EQ(static_cast<int>(drops.size()), c.fatalHits);
        for (const PropItem* drop : drops) {
            EXPECT_GE(drop->kind(), 3);
            EXPECT_LE(drop->kind(), 10);
        }
        int explosions = 0;
        for (const Explosion* blast : headless.findAllOf<Explosion>()) {
            // Explosions of other kinds may be on the field too, so they are not counted.
            explosions += blast->kind() == 2 ? 1 : 0;
        }
        EXPECT_EQ(explosions, c.fatalHits);
        // Goes well past frame 120, where the window would have opened, so a fire timer that
        // outlived the enemy would show up as shots.
        flight.run(300);
        EXPECT_TRUE(flight.shots().empty());
        clearField();
    }
}

TEST_F(EnemyTest, TheTimetableDrawsABigEnemyAmongTheFirstTierPlusOneKinds) {
    struct Case {
        int stage;
        std::set<std::string> kinds;
    };
    // The text of these names depends on the compiler, so they are compared with each other and
    // never with a literal.
    const std::string b1 = typeid(EnemyBig1).name();
    const std::string b2 = typeid(EnemyBig2).name();
    const std::string b3 = typeid(EnemyBig3).name();
    const std::string b4 = typeid(EnemyBig4).name();
    // Two kinds at stage 1, three at stage 4 and four at stage 8. Stage 12 stays at four, as there
    // are no more classes to draw.
    for (const Case& c : {Case{1, {b1, b2}}, Case{4, {b1, b2, b3}}, Case{8, {b1, b2, b3, b4}},
                          Case{12, {b1, b2, b3, b4}}}) {
        SCOPED_TRACE(c.stage);
        resetGame();
        ASSERT_NE(enterStill(c.stage), nullptr);
        std::set<std::string> drawn;
        // Four battles with six draws each give 24 draws to bring up all the permitted kinds. The
        // seeds 0 to 3 make the result repeatable, but a change in how many random numbers are
        // used can change what is drawn.
        for (int battle = 0; battle < 4; ++battle) {
            if (battle > 0) {
                resetGame();
                ASSERT_NE(enterStill(c.stage), nullptr);
            }
            GameDate::isBossTime = false;
            GameRandom::seed(battle);
            // The six big-enemy events, the bosses between them let go at once.
            for (int event = 0; event < 9; ++event) {
                mediator().tick(30.0f);
                for (EnemySpriteModel* enemy : mediator().enemies()) {
                    if (auto* big = dynamic_cast<BigEnemy*>(enemy)) {
                        // Dereferencing gives the name of the object's real class; typeid of the
                        // pointer would give BigEnemy for all of them.
                        drawn.insert(typeid(*big).name());
                        EXPECT_EQ(big->position(), kStart);
                        EXPECT_EQ(big->parent(), mediator().getPlayScene());
                        EXPECT_EQ(big->localZOrder(), 3);
                    }
                }
                // Has to wait until the loop over the enemies is done, since it empties the list
                // being walked.
                clearField();
                GameDate::isBossTime = false;
            }
            // Shows that each tick of 30 s let exactly one event through. If a boss had held the
            // timetable up, the index would fall behind.
            EXPECT_EQ(mediator().eventIndex(), 9);
        }
        // Equality of the sets catches both a kind that never came and one that came too early for
        // its stage.
        EXPECT_EQ(drawn, c.kinds);
    }
}

// The densest moment of the enemy side: a firing EnemyBig4 and a ring-firing EnemyF wave every
// three seconds, with all the shots they leave. The lists were reserved for it: none grows.
TEST_F(EnemyTest, TheListsNeverGrowInTheDensestMoment) {
    ASSERT_NE(enterStill(), nullptr);
    parkHero({240.0f, 110.0f});
    // Taken before anything is spawned. A list that had to grow would end with another capacity.
    const std::size_t enemiesRoom = mediator().enemies().capacity();
    const std::size_t fireRoom = mediator().enemyFire().capacity();
    mediator().addESprite(EnemyBig4::EnemyBigInit(0, 1, kStart), 0);
    std::size_t mostEnemies = 0;
    std::size_t mostFire = 0;
    // The 120 frames of entry and the 900 of fire of EnemyBig4 make 1020. The EnemyF waves come at
    // frames 0, 180 and so on to 900, six in all with 18 planes.
    for (int frame = 0; frame < 17 * 60; ++frame) {
        if (frame % 180 == 0) {
            for (const float x : {100.0f, 240.0f, 380.0f}) {
                mediator().addESprite(EnemyF::EnemyInit(1, -1, 0, {x, 900.0f}), 0);
            }
        }
        // Renewed as soon as it runs out, so that the hero lives through the whole run.
        if (!hero().isShieldOn()) {
            hero().addProtect();
        }
        headless.step();
        mostEnemies = std::max(mostEnemies, mediator().enemies().size());
        mostFire = std::max(mostFire, mediator().enemyFire().size());
    }
    EXPECT_EQ(mediator().enemies().capacity(), enemiesRoom);
    EXPECT_EQ(mediator().enemyFire().capacity(), fireRoom);
    std::printf("densest moment: at most %zu enemies and %zu enemy shots (room for %zu)\n",
                mostEnemies, mostFire, fireRoom);
    // Without this the capacity checks would also pass if hardly anything had been fired.
    EXPECT_GT(mostFire, 100u) << "it was dense";
}

}  // namespace
}  // namespace battletest
