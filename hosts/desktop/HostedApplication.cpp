#include "hosts/desktop/HostedApplication.h"

#include "Classes/foundation/GameEntries.h"

namespace aerolance {

std::unique_ptr<engine::Application> makeHostedApplication() {
    // The game's start entry, as the Android host calls it; here the host owns what it made.
    startGame();
    return std::unique_ptr<engine::Application>(engine::Application::instance());
}

}  // namespace aerolance
