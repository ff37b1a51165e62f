#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/HostSettings.h"

// The user's data folder, made on first use.
static std::string userDataFolder() {
    char* path = SDL_GetPrefPath("Aerolance", "aerolance");
    const std::string folder = path != nullptr ? path : "";
    SDL_free(path);
    return folder;
}

int main(int argc, char* argv[]) {
    const aerolance::HostDefaults defaults{[](const char* name) { return std::getenv(name); },
                                           AEROLANCE_DEFAULT_ASSET_DIR, userDataFolder};
    const aerolance::HostSettingsResult parsed =
        aerolance::parseHostSettings(std::vector<std::string>(argv + 1, argv + argc), defaults);
    if (!parsed.settings) {
        std::fprintf(parsed.help ? stdout : stderr, "%s%s",
                     parsed.help ? "" : "aerolance: ", parsed.message.c_str());
        return parsed.help ? 0 : 2;
    }
    aerolance::DesktopHost host(*parsed.settings);
    return host.run();
}
