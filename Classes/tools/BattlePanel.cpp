/*
 * Carries out a battle panel's exit; without a transition the scene stays, yet the loop resumes
 * and the panel goes.
 */
#include "Classes/tools/BattlePanel.h"

#include "Classes/foundation/Common.h"
#include "Classes/foundation/Route.h"

void leaveBattle(engine::Node* panel, int loadCode) {
    engine::Director& director = engine::Director::instance();
    if (engine::Scene* transition = Route::transitionTo(loadCode)) {
        director.replaceScene(transition);
    }
    director.resume();
    Common::pauseSound(false);
    panel->removeFromParentAndCleanup(true);
}
