#include "Classes/app/AppDelegate.h"

#include "Classes/app/LoadingScene.h"
#include "Classes/battle/Mediator.h"
#include "Classes/battle/overlays/GameUI.h"
#include "Classes/foundation/Route.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/StartScene.h"
#include "engine/core/Director.h"

engine::SurfaceAttributes AppDelegate::initSurfaceAttributes() {
    return {8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The host has made the window (titled "Aerolance") and handed its renderer to the
    // director before launching; the game only sets what it shows and how often.
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution(480.0f, 800.0f);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    Route::setTransition(&LoadingScene::scene);
    director.runWithScene(StartScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::instance();
    director.startAnimation();
    // A battle comes back under its pause panel: a player who has just looked away again is
    // not shot down before the first tap.
    GameUI* ui = Singleton<Mediator>::getInstance()->getUI();
    if (ui != nullptr && ui->isRunning() && !director.isPaused()) {
        ui->gamePause(nullptr);
    }
}
