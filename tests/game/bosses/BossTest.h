#pragma once

#include <string>
#include <vector>

#include "Classes/battle/bosses/BossPlane.h"
#include "tests/game/battle/BattleTest.h"

namespace bosstest {

// What a boss fired in one frame, frame counted from a mark: its shots in the order fired,
// consecutive shots that differ only in angle grouped as a ring, e.g.
//   "B3 1/1 12x(0,0) 0+45 v6 d3"   twelve BossBulletet3 of sheet 1 kind 1 from the boss's
//                                  centre at 0, 45, … 495°, speed 6, slowing after 3 steps
//   "B 2/2 (-170,=800) 0 v6"      a BossBulletet born at boss x − 170 and the height 800
// Shots are separated by "; ". Expected rows may write * for any one number.
struct Volley {
    int frame = 0;
    std::string shots;
};

// A boss's first fight: its cruise from arrival to its first burst, the burst, and the cruise
// after it up to `cruiseAfter` seconds. Cruise frames count from the arrival, burst frames from
// the frame in which the burst began.
struct FightLog {
    std::vector<Volley> cruise;
    std::vector<Volley> burst;
    std::vector<Volley> after;
    int burstStart = 0;  // Frames from the arrival.
    int burstFrames = 0;
    float burstX = 0.0f;  // Where the boss stood.
};

// A quiet battle (the hero holds its fire and cannot be hurt) of a boss's stage.
class BossTest : public battletest::BattleTest {
protected:
    // Enters the battle of `stage` and sends its boss in; the hero is kept alive unless told.
    BossPlane* startBoss(int stage, bool heroKept = true);
    // The shots new since the last call (each counted once), as a row of a Volley.
    std::string newShots(const BossPlane& boss);
    // Flies the boss in and records its first fight.
    FightLog fight(BossPlane& boss, float cruiseAfter = 1.0f);
};

// Rows equal, * standing for any one number; the first difference is reported.
::testing::AssertionResult sameVolleys(const std::vector<Volley>& expected,
                                       const std::vector<Volley>& actual);

}  // namespace bosstest
