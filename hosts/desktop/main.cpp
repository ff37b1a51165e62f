#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/sdl/HostSettings.h"
#include "hosts/sdl/SdlHost.h"

namespace {

// The user's data folder, made on first use.
std::string userDataFolder() {
    char* path = SDL_GetPrefPath("Aerolance", "aerolance");
    std::string folder = path != nullptr ? path : "";
    SDL_free(path);
    return folder;
}

// The user's config folder (XDG's), made when something is kept there.
std::string userConfigFolder() {
    namespace fs = std::filesystem;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && fs::path(config).is_absolute()) {
        return (fs::path(config) / "aerolance").string();
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return {};  // Nowhere to keep the window's place.
    }
    return (fs::path(home) / ".config" / "aerolance").string();
}

// The assets beside the program, wherever it was installed or built; never the working folder.
std::string assetFolderBesideProgram() {
    namespace fs = std::filesystem;
    char* base = SDL_GetBasePath();
    const fs::path folder = base != nullptr ? fs::path(base) : fs::path();
    SDL_free(base);
    const fs::path installed = (folder / AEROLANCE_INSTALLED_ASSETS).lexically_normal();
    const fs::path built = (folder / AEROLANCE_BUILT_ASSETS).lexically_normal();
    std::error_code error;
    if (!fs::is_directory(installed, error) && fs::is_directory(built, error)) {
        return built.string();
    }
    return installed.string();
}

}  // namespace

int main(int argc, char* argv[]) {
    aerolance::HostDefaults defaults;
    defaults.environment = [](const char* name) { return std::getenv(name); };
    defaults.assetFolder = assetFolderBesideProgram();
    defaults.dataFolder = userDataFolder;
    defaults.configFolder = userConfigFolder;
    return aerolance::runHost(std::vector<std::string>(argv + 1, argv + argc), defaults);
}
