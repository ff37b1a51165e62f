#include "Classes/foundation/GameEntries.h"

#include "Classes/foundation/AppDelegate.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/tools/Common.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace aerolance {

// The application registers itself as the instance; the host owns and deletes it, which the
// analyzer cannot follow.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void startGame() {
    engine::log(engine::LogLevel::Debug, "main", "start");
    GameSettings::setCurrent(GameSettings::fromHost());
    if (engine::Application::instance() == nullptr) {
        new AppDelegate();
    }
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void setGameSound(int value) {
    const bool on = value != 0;
    Common::setBoolForKey("sound", on);
    Common::setBoolForKey("music", on);
    Common::setPlayMusic(0, on);
    Common::setPlayMusic(1, on);
}

void requestGameExit() {
    engine::Director::instance().end();
}

}  // namespace aerolance
