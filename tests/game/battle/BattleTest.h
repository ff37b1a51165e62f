#pragma once

#include <gtest/gtest.h>

#include "Classes/foundation/GameDate.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/support/HeadlessTest.h"

namespace battletest {

// A fresh game per test; enter() brings up a battle through the transition scene.
class BattleTest : public harness::HeadlessTest {
protected:
    void SetUp() override { resetGame(); }
    void TearDown() override { clearGame(); }

    // A live battle of `stage`: ready-go has run and the hero fires.
    Play* enterLive(int stage = 1) {
        Play* battle = enterBattle(headless, stage);
        if (battle != nullptr) {
            releaseBattle(headless);
        }
        return battle;
    }
    // A live battle in which the hero holds its fire.
    Play* enterQuiet(int stage = 1) {
        Play* battle = enterLive(stage);
        if (battle != nullptr) {
            hero().unschedule("addBulletTick");
        }
        return battle;
    }
    // A quiet battle in which only what a test puts on the field moves: the wave clock and the
    // timetable stand still, and the field starts empty.
    Play* enterStill(int stage = 1) {
        Play* battle = enterQuiet(stage);
        if (battle != nullptr) {
            GameDate::isBossTime = true;
            clearField();
        }
        return battle;
    }
};

}  // namespace battletest
