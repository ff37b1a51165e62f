#pragma once

// SDL's offscreen driver stands in for a display and its software renderer for a GPU, so that a
// host test opens real windows on a machine with neither.

#include <cstdlib>

namespace hosttest {

// Points this process's SDL at those drivers while it lives.
class OffscreenVideo {
public:
    OffscreenVideo() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    ~OffscreenVideo() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
    OffscreenVideo(const OffscreenVideo&) = delete;
    OffscreenVideo& operator=(const OffscreenVideo&) = delete;
};

}  // namespace hosttest
