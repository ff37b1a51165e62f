/*
 * Names the screen on show by the type of the running scene's first child, tested with
 * dynamic_cast, so it reads the scene graph alone and keeps no state. The result is plain text
 * that a test can compare.
 */
#include "tests/game/support/ScreenShown.h"

#include "Classes/app/LoadingScene.h"
#include "Classes/battle/Play.h"
#include "Classes/battle/overlays/OverUI.h"
#include "Classes/battle/overlays/PauseUI.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/menus/StartScene.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace aerolance {

std::string screenShown() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr || scene->children().empty()) {
        return "nothing";
    }
    engine::Node* layer = scene->children().front();
    if (dynamic_cast<StartScene*>(layer) != nullptr) {
        return "start menu";
    }
    if (dynamic_cast<ShopScene*>(layer) != nullptr) {
        return "shop";
    }
    if (dynamic_cast<Play*>(layer) != nullptr) {
        // The panels lie over a battle that stays in place, so they are looked for among its
        // children before it counts as plain "battle"; the first panel in child order decides.
        for (engine::Node* child : layer->children()) {
            if (dynamic_cast<PauseUI*>(child) != nullptr) {
                return "pause panel";
            }
            if (dynamic_cast<OverUI*>(child) != nullptr) {
                return "game over";
            }
        }
        return "battle";
    }
    if (dynamic_cast<LoadingScene*>(layer) != nullptr) {
        return "loading";
    }
    return "something else";
}

}  // namespace aerolance
