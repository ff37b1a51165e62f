/*
 * Leaves a battle from one of its panels: the load code is set before the loading scene is built.
 * Even without that scene, the engine and sound resume and the panel goes.
 */
#include "Classes/overlays/BattlePanel.h"

#include "Classes/app/LoadingScene.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"

void leaveBattle(engine::Node* panel, int loadCode) {
    GameDate::load = loadCode;
    engine::Director& director = engine::Director::instance();
    if (engine::Scene* transition = LoadingScene::scene()) {
        director.replaceScene(transition);
    }
    director.resume();
    Common::pauseSound(false);
    panel->removeFromParentAndCleanup(true);
}
