#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/sdl/HostSettings.h"
#include "hosts/sdl/SdlHost.h"

// The user's data folder, made on first use.
static std::string userDataFolder() {
    char* path = SDL_GetPrefPath("Aerolance", "aerolance");
    std::string folder = path != nullptr ? path : "";
    SDL_free(path);
    return folder;
}

int main(int argc, char* argv[]) {
    const aerolance::HostDefaults defaults{[](const char* name) { return std::getenv(name); },
                                           AEROLANCE_DEFAULT_ASSET_DIR, userDataFolder};
    return aerolance::runHost(std::vector<std::string>(argv + 1, argv + argc), defaults);
}
