#include "hosts/sdl/AlsaQuiet.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace aerolance {

#if defined(__linux__) && !defined(__ANDROID__)

namespace {

// snd_lib_error_handler_t; the game's own line tells what became of the device.
void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {
}

}  // namespace

void quietAlsa() {
    // SDL loads the library by this name when it first opens audio, and so shares this copy and
    // its handler; the handle stays open for that. No build dependency on ALSA's headers.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto* setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(&ignoreAlsaError);
    }
}

#else

void quietAlsa() {
}

#endif

}  // namespace aerolance
