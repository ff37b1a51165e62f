#pragma once

#include <string>
#include <vector>

#include "engine/core/HostBridge.h"

namespace aerolance {

// SDL_main's work once it has what only Android knows: the activity's arguments (without the
// program name; wrong ones are logged and ignored), the app's data folder and the bridge to the
// activity's static methods. The window fills the screen and the assets are read from the APK. The
// entries the activity posted run once before the game starts (the start entry makes the game) and
// then at every step. Returns the host's exit code when the game ends.
int runAndroidHost(const std::vector<std::string>& arguments, const std::string& dataFolder,
                   engine::HostBridge& activity);

}  // namespace aerolance
