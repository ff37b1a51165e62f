/*
 * Holds the shared run state and keeps the gold balance in step with the store. addGold and
 * spendGold change the value in memory, then write it out.
 */
#include "Classes/foundation/GameDate.h"

#include "Classes/foundation/Common.h"

int GameDate::fStar = 1;
int GameDate::load = 0;
int GameDate::gold = 0;
int GameDate::score = 0;
bool GameDate::isPause = false;
bool GameDate::isBossTime = false;
bool GameDate::isMagnet = false;
bool GameDate::isFinger = false;
int GameDate::enemyNum = 0;

// Zeroes gold in memory only. loadGold must run before the next addGold, which would otherwise
// overwrite the stored balance.
void GameDate::init() {
    gold = 0;
    score = 0;
    enemyNum = 0;
    isMagnet = false;
    isFinger = false;
    fStar = 1;
}

void GameDate::addGold(int amount) {
    gold = Common::clampedAdd(gold, amount);
    storeGold();
}

bool GameDate::spendGold(int price) {
    if (gold < price) {
        return false;
    }
    gold -= price;
    storeGold();
    return true;
}

void GameDate::storeGold() {
    Common::setIntegerForKey("Gold", gold, true);
}

void GameDate::loadGold() {
    gold = Common::getCountForKey("Gold");
}
