/*
 * Plays a boss fight frame by frame and writes each volley as a short text row, so that a whole
 * attack pattern can be compared with a table. A shot is described and tagged in the frame it is
 * first seen, and shots that fan out by a constant angle are folded into one entry. The fight
 * files its rows under cruise, burst or after, with frames counted from the start of each phase.
 * The comparison then checks frame and text row by row, where a star in the expected text stands
 * for a number.
 */
#include "tests/game/bosses/BossTest.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "Classes/battle/bosses/BossBulletet2.h"
#include "Classes/battle/bosses/BossBulletet3.h"
#include "tests/game/support/HeroKeeper.h"

namespace bosstest {
namespace {

// Marks a shot already described.
constexpr int kSeenTag = 7001;

// Kept in three parts so that join can compare kind and tail as plain text while it does sums with
// the angle.
struct Shot {
    std::string kind;  // "B 0/2 (-94,0)": class, sheet/kind, where it was born.
    float angle = 0.0f;
    std::string tail;  // " v6 d3".
};

// Two decimals hide float noise, and a value that rounds to minus zero is written as 0, so equal
// patterns give equal text.
std::string number(float value) {
    const float rounded = std::round(value * 100.0f) / 100.0f;
    std::ostringstream out;
    out << (rounded == 0.0f ? 0.0f : rounded);
    return out.str();
}

// The birthplace is found by undoing one step: x loses it and y gains it, since getStepY counts
// downwards. The order of the casts matters, as a shot that passes both is named B3.
Shot describe(const BossBulletet& shot, const BossPlane& boss) {
    const char* name = dynamic_cast<const BossBulletet3*>(&shot) != nullptr   ? "B3"
                       : dynamic_cast<const BossBulletet2*>(&shot) != nullptr ? "B2"
                                                                              : "B";
    // It has made one step since it was born (it is ticked in the frame it is fired).
    const engine::Vec2 born(shot.positionX() - shot.getStepX(), shot.positionY() + shot.getStepY());
    const float dx = born.x - boss.positionX();
    // A shot born at y 800 or higher is written with its own height, such as =820, and the others
    // with their offset from the boss.
    const std::string dy =
        born.y >= 800.0f ? "=" + number(born.y) : number(born.y - boss.positionY());
    Shot out;
    out.kind = std::string(name) + " " + std::to_string(shot.sheet()) + "/" +
               std::to_string(shot.kind()) + " (" + number(dx) + "," + dy + ")";
    out.angle = shot.rotation();
    out.tail = " v" + number(shot.speed());
    if (dynamic_cast<const BossBulletet3*>(&shot) != nullptr) {
        out.tail += " d" + std::to_string(shot.delaySteps());
    }
    return out;
}

// Groups runs of shots that differ only by a constant angle step.
std::string join(const std::vector<Shot>& shots) {
    std::string row;
    for (std::size_t i = 0; i < shots.size();) {
        std::size_t end = i + 1;
        // Shots with the same angle never open a run, so they are listed one by one and not as a
        // step of 0.
        if (end < shots.size() && shots[end].kind == shots[i].kind &&
            shots[end].tail == shots[i].tail && shots[end].angle != shots[i].angle) {
            const float step = shots[end].angle - shots[i].angle;
            while (end < shots.size() && shots[end].kind == shots[i].kind &&
                   shots[end].tail == shots[i].tail &&
                   std::fabs(shots[end].angle - shots[end - 1].angle - step) < 1e-3f) {
                ++end;
            }
        }
        if (!row.empty()) {
            row += "; ";
        }
        const std::string& kind = shots[i].kind;
        // Three or more are folded, with the count put before the place: angles 0, 15 and 30 of "B
        // 0/2 (-94,0)" with tail " v6" become "B 0/2 3x(-94,0) 0+15 v6".
        if (end - i > 2) {
            const std::size_t space = kind.find(' ', kind.find(' ') + 1);
            row += kind.substr(0, space + 1) + std::to_string(end - i) + "x" +
                   kind.substr(space + 1) + " " + number(shots[i].angle) + "+" +
                   number(shots[i + 1].angle - shots[i].angle) + shots[i].tail;
        } else {
            // Any two angles have some step, so a pair proves no pattern. Only the first is
            // written, and the second may open a run: 0, 10, 30, 50 gives 0 alone and then three
            // from 10 by 20.
            end = i + 1;
            row += kind + " " + number(shots[i].angle) + shots[i].tail;
        }
        i = end;
    }
    return row;
}

// A star takes an optional minus and then as many digits and points as follow, at least one, so
// "(*,0)" fits "(-94,0)". Other characters must be equal, and text left over on either side fails.
bool matches(const std::string& expected, const std::string& actual) {
    std::size_t e = 0;
    std::size_t a = 0;
    while (e < expected.size() && a < actual.size()) {
        if (expected[e] == '*') {
            ++e;
            if (actual[a] == '-') {
                ++a;
            }
            const std::size_t start = a;
            while (a < actual.size() && (std::isdigit(actual[a]) != 0 || actual[a] == '.')) {
                ++a;
            }
            if (a == start) {
                return false;
            }
        } else if (expected[e++] != actual[a++]) {
            return false;
        }
    }
    return e == expected.size() && a == actual.size();
}

}  // namespace

// Returns null if the battle could not be entered, so callers must check before they use the boss.
BossPlane* BossTest::startBoss(int stage, bool heroKept) {
    Play* battle = enterQuiet(stage);
    if (battle == nullptr) {
        return nullptr;
    }
    if (heroKept) {
        HeroKeeper::keepHeroAlive(*battle);
    }
    return battletest::addStageBoss(stage);
}

std::string BossTest::newShots(const BossPlane& boss) {
    std::vector<Shot> shots;
    for (EnemySpriteModel* entity : battletest::mediator().enemyFire()) {
        // The list holds pick-ups and other fire too; the cast leaves out what is not a boss's
        // shot.
        auto* shot = dynamic_cast<BossBulletet*>(entity);
        if (shot != nullptr && shot->tag() != kSeenTag) {
            shot->setTag(kSeenTag);
            shots.push_back(describe(*shot, boss));
        }
    }
    return join(shots);
}

FightLog BossTest::fight(BossPlane& boss, float cruiseAfter) {
    FightLog log;
    EXPECT_TRUE(battletest::flyBossIn(headless, boss));
    // Tags what was fired during the flight in; otherwise it would turn up in the first row of the
    // cruise.
    newShots(boss);
    int frame = 0;
    // The limit of 1200 frames, 20 s, ends the loop for a boss that never leaves its cruise; the
    // burst has one of 600.
    while (boss.isCruising() && frame < 1200) {
        // Read before the step, so after the loop it holds the x at which the last cruising frame
        // began.
        log.burstX = boss.positionX();
        headless.step();
        ++frame;
        if (std::string shots = newShots(boss); !shots.empty()) {
            log.cruise.push_back({frame, shots});
        }
    }
    // The step that ended the cruise is counted here and its shots are filed under cruise, so
    // burst frame 1 is the step after it.
    log.burstStart = frame;
    int inBurst = 0;
    while (boss.isBursting() && inBurst < 600) {
        headless.step();
        ++inBurst;
        if (std::string shots = newShots(boss); !shots.empty()) {
            log.burst.push_back({inBurst, shots});
        }
    }
    log.burstFrames = inBurst;
    // Rounded and not cut off, so that float error cannot lose a frame: 1.5 s give 90 frames, and
    // 0 gives none.
    const int afterFrames = static_cast<int>(std::lround(cruiseAfter * 60.0f));
    for (int after = 1; after <= afterFrames; ++after) {
        headless.step();
        if (std::string shots = newShots(boss); !shots.empty()) {
            log.after.push_back({after, shots});
        }
    }
    return log;
}

::testing::AssertionResult sameVolleys(const std::vector<Volley>& expected,
                                       const std::vector<Volley>& actual) {
    // Goes by the expected rows alone: the table may stop early, and what the fight logged beyond
    // its end is not compared.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i >= actual.size()) {
            return ::testing::AssertionFailure()
                   << "row " << i << " missing: frame " << expected[i].frame << " \""
                   << expected[i].shots << "\"";
        }
        if (expected[i].frame != actual[i].frame || !matches(expected[i].shots, actual[i].shots)) {
            return ::testing::AssertionFailure()
                   << "row " << i << ": expected frame " << expected[i].frame << " \""
                   << expected[i].shots << "\", got frame " << actual[i].frame << " \""
                   << actual[i].shots << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace bosstest
