/*
 * Builds the settings from the host's values and keeps one process-wide copy. fromHost only
 * returns a new object; until setCurrent installs one, current gives the defaults.
 */
#include "Classes/foundation/GameSettings.h"

#include <cstdlib>
#include <utility>

#include "engine/core/HostBridge.h"

namespace {

GameSettings& stored() {
    static GameSettings settings;
    return settings;
}

}  // namespace

std::string GameSettings::timeServiceUrl() const {
    std::string url = timeServiceBase;
    // The empty test comes first because back() is undefined on an empty string.
    if (url.empty() || url.back() != '/') {
        url += '/';
    }
    return url + "WebTime.svc/";
}

GameSettings GameSettings::fromHost() {
    GameSettings settings;
    if (std::string base = engine::hostSetting("time-service"); !base.empty()) {
        settings.timeServiceBase = std::move(base);
    }
    settings.keyboard = engine::hostSetting("platform") == "desktop";
    const std::string seed = engine::hostSetting("seed");
    // strtoull would accept blanks and signs, so only digits may pass. Ten digits cannot overflow
    // 64 bits, but 4294967296 still needs the range test below, which leaves the seed unset.
    if (!seed.empty() && seed.find_first_not_of("0123456789") == std::string::npos &&
        seed.size() <= 10) {
        const unsigned long long value = std::strtoull(seed.c_str(), nullptr, 10);
        if (value <= 0xffffffffull) {
            settings.seed = static_cast<std::uint32_t>(value);
        }
    }
    return settings;
}

const GameSettings& GameSettings::current() {
    return stored();
}

void GameSettings::setCurrent(GameSettings settings) {
    stored() = std::move(settings);
}
