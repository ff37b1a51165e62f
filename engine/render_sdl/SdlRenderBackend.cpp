/*
 * Chooses what an SDL host draws through and hands it to the batching base class as a
 * RenderDevice. A window first gets a GlDevice over an SdlGlSurface, then an accelerated
 * SDL_Renderer, then a software one, each tried only when the one before could not be made. A
 * headless backend wraps a software renderer over a surface. The raw renderer pointer stays null
 * on the OpenGL path, and setSwapInterval tells the paths apart by it.
 */
#include "engine/render_sdl/SdlRenderBackend.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/GlDevice.h"
#include "engine/render_sdl/private/PngWriter.h"
#include "engine/render_sdl/private/SdlGlSurface.h"
#include "engine/render_sdl/private/SdlRendererDevice.h"

namespace engine {

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<RenderDevice> device, SoftwareCopies* copies,
                                   SDL_Renderer* sdlRenderer, bool onScreen)
    : BatchRenderBackend(std::move(device), copies, onScreen), sdlRenderer_(sdlRenderer) {
}

// An unset hint counts as wanted, and so does any value other than exactly "0".
bool SdlRenderBackend::vsyncWanted() {
    const char* vsyncHint = SDL_GetHint(SDL_HINT_RENDER_VSYNC);
    return vsyncHint == nullptr || std::string(vsyncHint) != "0";
}

bool SdlRenderBackend::setSwapInterval(int interval) {
    // The own OpenGL path's context is current on this thread.
    if (sdlRenderer_ != nullptr) {
        // The range test runs first, so an interval of 2 returns false without reaching SDL.
        return interval <= 1 && SDL_RenderSetVSync(sdlRenderer_, interval) == 0;
    }
    return SDL_GL_SetSwapInterval(interval) == 0;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window, Path path) {
    const bool vsync = vsyncWanted();
    if (path == Path::Direct) {
        std::unique_ptr<GlDevice> device;
        // A missing surface leaves device null just as a failed GlDevice does, so one test below
        // covers both on the way to SDL_Renderer.
        if (std::unique_ptr<SdlGlSurface> surface = SdlGlSurface::create(window, vsync)) {
            device = GlDevice::create(std::move(surface));
        }
        if (device != nullptr) {
            log(LogLevel::Info, "Render", "drawing through OpenGL directly");
            return std::unique_ptr<SdlRenderBackend>(
                new SdlRenderBackend(std::move(device), nullptr, nullptr, true));
        }
        log(LogLevel::Info, "Render", "drawing through SDL_Renderer instead of OpenGL directly");
    }
    // SDL reads this hint while creating a renderer, so it has to be set before the call.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (renderer == nullptr) {
        log(LogLevel::Warning, "Render", "no accelerated renderer (%s); drawing in software",
            SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        log(LogLevel::Error, "Render", "cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    auto device = std::make_unique<SdlRendererDevice>(renderer, nullptr);
    // Taken before the move below empties `device`. The object itself stays where it is on the
    // heap, so the pointer holds for as long as the backend keeps the device.
    SdlRendererDevice* copies = device.get();
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(std::move(device), copies, renderer, true));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createHeadless(int pixelsWide, int pixelsHigh) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    // Skipping the renderer when the surface failed lets one branch report either failure.
    SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (renderer == nullptr) {
        log(LogLevel::Error, "Render", "cannot create a %dx%d headless renderer: %s", pixelsWide,
            pixelsHigh, SDL_GetError());
        // The surface is freed here only because no device exists yet; once made,
        // SdlRendererDevice frees it.
        if (target != nullptr) {
            SDL_FreeSurface(target);
        }
        return nullptr;
    }
    auto device = std::make_unique<SdlRendererDevice>(renderer, target);
    SdlRendererDevice* copies = device.get();
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(std::move(device), copies, renderer, false));
}

SDL_Texture* SdlRenderBackend::sdlTexture(const Texture* texture) {
    return SdlRendererDevice::sdlTexture(nativeTexture(texture));
}

bool SdlRenderBackend::savePng(const std::vector<std::uint8_t>& rgba, int pixelsWide,
                               int pixelsHigh, const std::string& pngPath) {
    std::string error;
    // No pitch is passed: `rgba` must hold pixelsWide * 4 bytes for each row with no padding.
    const bool saved = writePng(pngPath, rgba.data(), pixelsWide, pixelsHigh, error);
    if (!saved) {
        log(LogLevel::Error, "Render", "cannot save %s: %s", pngPath.c_str(), error.c_str());
    }
    return saved;
}

}  // namespace engine
