// SDL_main of the Android library: SDL's activity runs it on SDL's own thread once the surface
// exists. Only what needs Android's SDL is here; runAndroidHost does the rest.

#include <SDL.h>

#include <string>
#include <vector>

#include "hosts/android/AndroidHost.h"
#include "hosts/jni/JniHostBridge.h"

int SDL_main(int argc, char* argv[]) {
    // The back key reaches the game as SDLK_AC_BACK instead of finishing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Upright, whichever way the screen reports its size when the window opens.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    const char* dataFolder = SDL_AndroidGetInternalStoragePath();
    return aerolance::runAndroidHost(std::vector<std::string>(argv + 1, argv + argc),
                                     dataFolder != nullptr ? dataFolder : "",
                                     aerolance::JniHostBridge::instance());
}
