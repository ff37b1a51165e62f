#include "Classes/foundation/GameDate.h"

#include "Classes/tools/finger.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

int GameDate::fStar = 1;
int GameDate::load = 0;
int GameDate::gold = 0;
int GameDate::score = 0;
bool GameDate::isPause = false;
bool GameDate::isBossTime = false;
bool GameDate::isMagnet = false;
bool GameDate::isFinger = false;
int GameDate::enemyNum = 0;

void GameDate::init() {
    gold = 0;
    score = 0;
    enemyNum = 0;
    isMagnet = false;
    isFinger = false;
    fStar = 1;
}

void GameDate::addFinger(int kind) {
    if (isFinger) {
        return;
    }
    engine::Scene* battle = engine::Director::instance().runningScene();
    finger* hint = finger::create(kind);
    if (battle == nullptr || hint == nullptr) {
        return;
    }
    isFinger = true;
    battle->addChild(hint, 7);
}
