/*
 * Keeps a table of named battle situations and brings a headless game into one of them, so that a
 * benchmark can measure its frames. A caller looks an entry up with find, passes it to enter once,
 * then calls keep before each measured frame with a count from 0. The table holds the setup as
 * callbacks: build runs the battle up to the wanted state, and during feeds or triggers events
 * while frames are measured. The callbacks act on the one live battle reached through battletest,
 * so enter must succeed before keep is called.
 */
#include "bench/game/battle/BattleMoments.h"

#include <algorithm>
#include <cstdio>

#include "Classes/battle/bosses/BossPlane.h"
#include "Classes/battle/enemies/EnemyBig4.h"
#include "Classes/battle/enemies/EnemyF.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/game/support/HeroKeeper.h"

namespace battlemoments {

namespace {

constexpr int kEnemyFWaveFrames = 180;  // A new wave of three every 3 s.
// Bounds each of the two waits in bossMoment separately, so one setup may take up to 7200 steps
// after the boss has flown in.
constexpr int kMostBossSteps = 3600;
constexpr float kFatalDamage = 1.0e6f;

void sendEnemyFWave() {
    Mediator& m = battletest::mediator();
    for (float x : {100.0f, 240.0f, 380.0f}) {
        // The three columns are centred on x 240 of the 480 wide screen, and y 900 starts them 100
        // beyond its 800 height.
        m.addESprite(EnemyF::EnemyInit(m.tier(), -1, 0, {x, 900.0f}), 0);
    }
}

// The boss of the stage from its arrival to the end of its first burst (the closing ring), or
// to the start of the burst.
std::function<bool(harness::Headless&)> bossMoment(int stage, bool toBurstEnd) {
    // Captures by copy because the callback is stored in the static table and runs long after
    // bossMoment has returned.
    return [=](harness::Headless& headless) {
        BossPlane* boss = battletest::addStageBoss(stage);
        if (boss == nullptr || !battletest::flyBossIn(headless, *boss)) {
            return false;
        }
        // A burst waits for the boss to pass the middle, which may take a few turns.
        for (int step = 0; step < kMostBossSteps && !boss->isBursting(); ++step) {
            headless.step();
        }
        // With toBurstEnd false this loop ends at its first test, leaving the burst itself for the
        // measured frames.
        for (int step = 0; toBurstEnd && step < kMostBossSteps && boss->isBursting(); ++step) {
            headless.step();
        }
        return toBurstEnd ? boss->isCruising() : boss->isBursting();
    };
}

BossPlane* bossOnField() {
    for (EnemySpriteModel* enemy : battletest::mediator().enemies()) {
        if (auto* boss = dynamic_cast<BossPlane*>(enemy)) {
            return boss;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<Moment>& all() {
    // Built once on the first call and constant from then on, so the pointers find hands out stay
    // valid.
    static const std::vector<Moment> moments = {
        {"battle",
         "stage 1 after ready-go: waves as they come, the hero firing",
         1,
         true,
         [](harness::Headless& headless) {
             headless.advance(4.0f);
             return true;
         },
         {}},
        {"busy",
         "600 enemy shots, 60 hero shots, 30 enemies, upright",
         1,
         false,
         [](harness::Headless&) {
             battletest::fillBusyScreen(600, 60, 30, false);
             return true;
         },
         {}},
        {"busy-turned",
         "the same, every shot turned to its heading",
         1,
         false,
         [](harness::Headless&) {
             battletest::fillBusyScreen(600, 60, 30, true);
             return true;
         },
         {}},
        {"big4-rings", "a firing EnemyBig4 under waves of three EnemyF with their rings", 1, false,
         [](harness::Headless& headless) {
             Mediator& m = battletest::mediator();
             m.addESprite(EnemyBig4::EnemyBigInit(0, m.tier(), {240.0f, 900.0f}), 0);
             sendEnemyFWave();
             // Three seconds match kEnemyFWaveFrames, so the wave sent at frame 0 keeps the same
             // spacing after the one sent above.
             headless.advance(3.0f);
             return true;
         },
         [](int frame) {
             if (frame % kEnemyFWaveFrames == 0) {
                 sendEnemyFWave();
             }
         }},
        {"boss7-ring",
         "Boss7 from the end of its burst: the closing ring of 36",
         7,
         false,
         bossMoment(7, true),
         {}},
        {"boss8-ring",
         "Boss8 from the end of its burst: the closing ring of 32",
         8,
         false,
         bossMoment(8, true),
         {}},
        {"boss12-burst",
         "Boss12's burst: its rings and the spiral",
         12,
         false,
         bossMoment(12, false),
         {}},
        // The two moments whose first frame brings new art into a battle.
        {"boss1-arrives", "Boss1 and its banner coming in over stage 1's waves, the hero firing", 1,
         true,
         [](harness::Headless& headless) {
             headless.advance(4.0f);
             return true;
         },
         [](int frame) {
             if (frame == 0) {
                 battletest::addStageBoss(1);
             }
         }},
        {"boss1-falls", "Boss1 destroyed: its blast, the gift planes and the change to stage 2", 1,
         false,
         [](harness::Headless& headless) {
             BossPlane* boss = battletest::addStageBoss(1);
             return boss != nullptr && battletest::flyBossIn(headless, *boss);
         },
         [](int frame) {
             // Only frame 0 searches the field; later frames get null and leave the battle to run
             // on.
             BossPlane* boss = frame == 0 ? bossOnField() : nullptr;
             if (boss != nullptr) {
                 boss->setReomve(false, kFatalDamage);
             }
         }},
    };
    return moments;
}

const Moment* find(const std::string& name) {
    for (const Moment& moment : all()) {
        if (name == moment.name) {
            return &moment;
        }
    }
    return nullptr;
}

bool enter(harness::Headless& headless, const Moment& moment) {
    battletest::resetGame();
    Play* battle = battletest::enterBattle(headless, moment.stage);
    if (battle == nullptr) {
        std::fprintf(stderr, "%s: no battle of stage %d\n", moment.name, moment.stage);
        return false;
    }
    // Must come before build, which may step the battle for a long time while waiting for a boss.
    HeroKeeper::keepHeroAlive(*battle);
    battletest::releaseBattle(headless);
    if (!moment.heroFires) {
        battletest::hero().unschedule("addBulletTick");
    }
    if (!moment.build(headless)) {
        std::fprintf(stderr, "%s: the moment was not reached\n", moment.name);
        return false;
    }
    return true;
}

void keep(const Moment& moment, int frame) {
    // Entries without upkeep hold an empty std::function, and calling one would throw
    // std::bad_function_call.
    if (moment.during) {
        moment.during(frame);
    }
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    // Ten values at fraction 0.95 give 0.95 * 9 = 8.55, so index 8, the second largest; fraction 1
    // gives the largest. The values are a copy, so sorting leaves the caller's order alone.
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace battlemoments
