/*
 * Starts the game for its host and answers the host's later requests. startGame() makes the host's
 * settings current, writes a recorded run's assists into the saved options and only then creates
 * the application object, so that the application finds both in place. The other entries work on
 * the stored settings or the director.
 */
#include "Classes/app/GameEntries.h"

#include "Classes/app/AppDelegate.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/foundation/Options.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/HostBridge.h"

#include <sstream>

namespace aerolance {

namespace {

void applyRecordedAssists(const std::string& lines) {
    if (lines.empty()) {
        return;
    }
    Options options = Options::load();
    std::istringstream entries(lines);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        std::istringstream words(entry);
        std::string name;
        int value = 0;
        // "speed 70" is split into a name and a value; "speed" alone fails to parse and only logs
        // the warning. The loop goes on, so one bad entry does not cost the others.
        if (!(words >> name >> value) || !Options::applyAssist(options, name, value)) {
            engine::log(engine::LogLevel::Warning, "options",
                        "the run's assist \"%s\" is not one "
                        "the game has: left as it was",
                        entry.c_str());
        }
    }
    Options::save(options);
}

}  // namespace

// The application registers itself as the instance; the host owns and deletes it, which the
// analyzer cannot follow.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void startGame() {
    engine::log(engine::LogLevel::Debug, "main", "start");
    GameSettings::setCurrent(GameSettings::fromHost());
    applyRecordedAssists(engine::hostSetting("assists"));
    // A second call takes in the settings again but keeps the application already there.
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

std::vector<std::string> gameAssists() {
    return Options::assistLines(Options::load());
}

void requestGameExit() {
    engine::Director::instance().end();
}

}  // namespace aerolance
