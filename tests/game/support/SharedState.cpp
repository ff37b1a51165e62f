#include "tests/game/support/SharedState.h"

#include "Classes/app/LoadingScene.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Options.h"
#include "Classes/foundation/Route.h"
#include "Classes/results/Ending.h"

namespace gametest {

void resetToLaunchState() {
    GameDate::init();
    GameDate::load = 0;
    // Screens leave by the app's transition, which the app hands over when it launches.
    Route::setTransition(&LoadingScene::scene);
    GameDate::isPause = false;
    GameDate::isBossTime = false;
    Common::setPlayMusic(0, false);
    Common::setPlayMusic(1, false);
    Options::load();
    (void)Ending::takeExpected();
}

}  // namespace gametest
