/*
 * Gives an SDL window's OpenGL context the GlSurface interface. create makes the context and the
 * object then owns it until destruction, while the window is only borrowed and has to outlive it.
 */
#include "engine/render_sdl/private/SdlGlSurface.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlGlSurface> SdlGlSurface::create(SDL_Window* window, bool vsync) {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
        log(LogLevel::Warning, "Render", "the window was made without OpenGL");
        return nullptr;
    }
    // SDL makes a new context current on this thread, which the swap interval call below relies
    // on.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        log(LogLevel::Warning, "Render", "no OpenGL context: %s", SDL_GetError());
        return nullptr;
    }
    // Frames as fast as they come where vsync is not wanted or not there.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    return std::unique_ptr<SdlGlSurface>(new SdlGlSurface(window, context));
}

SdlGlSurface::~SdlGlSurface() {
    SDL_GL_DeleteContext(context_);
}

bool SdlGlSurface::es() const {
    int profile = 0;
    // A failed query answers false, the same as a desktop profile.
    return SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile) == 0 &&
           profile == SDL_GL_CONTEXT_PROFILE_ES;
}

void* SdlGlSurface::procAddress(const char* name) const {
    return SDL_GL_GetProcAddress(name);
}

void SdlGlSurface::makeCurrent() const {
    SDL_GL_MakeCurrent(window_, context_);
}

void SdlGlSurface::drawableSize(int* pixelsWide, int* pixelsHigh) const {
    SDL_GL_GetDrawableSize(window_, pixelsWide, pixelsHigh);
}

void SdlGlSurface::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
