#pragma once

#include <memory>

#include "engine/render/GlSurface.h"

struct SDL_Window;

namespace engine {

// An OpenGL context of its own on an SDL window.
class SdlGlSurface final : public GlSurface {
public:
    // Null (with a log line) when the window was made without OpenGL or has no context to give.
    static std::unique_ptr<SdlGlSurface> create(SDL_Window* window, bool vsync);
    ~SdlGlSurface() override;
    SdlGlSurface(const SdlGlSurface&) = delete;
    SdlGlSurface& operator=(const SdlGlSurface&) = delete;

    [[nodiscard]] bool es() const override;
    [[nodiscard]] void* procAddress(const char* name) const override;
    // SDL skips the call when the context is already current.
    void makeCurrent() const override;
    void drawableSize(int* pixelsWide, int* pixelsHigh) const override;
    void present() override;

private:
    SdlGlSurface(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
};

}  // namespace engine
