#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/BatchRenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// The renderer of SDL hosts. In a window with OpenGL it draws straight through OpenGL on a
// context of its own; elsewhere, and where that cannot start, through SDL_Renderer (the
// software renderer of headless runs among them).
class SdlRenderBackend final : public BatchRenderBackend {
public:
    // How a window's frames are drawn: Direct is the own OpenGL path where the window was made
    // with SDL_WINDOW_OPENGL and the context has what it needs, else SDL_Renderer.
    enum class Path { Direct, SdlRenderer };

    // Accelerated, with vsync unless SDL_HINT_RENDER_VSYNC is "0", where the window allows it;
    // else SDL's software renderer. Null (with a log line) when none can be made.
    static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window,
                                                             Path path = Path::Direct);
    // SDL's software renderer drawing into an image in memory; needs no video device.
    static std::unique_ptr<SdlRenderBackend> createHeadless(int pixelsWide, int pixelsHigh);

    // Whether frames are to wait for the display: unless SDL_HINT_RENDER_VSYNC is "0".
    [[nodiscard]] static bool vsyncWanted();
    // How many refreshes each present waits for (0: none); SDL's renderer takes only 0 or 1.
    // False where the path cannot.
    bool setSwapInterval(int interval);

    // For benchmarks that compare against plain SDL calls on the same renderer: null on the
    // own OpenGL path.
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
    [[nodiscard]] static SDL_Texture* sdlTexture(const Texture* texture);

protected:
    bool savePng(const std::vector<std::uint8_t>& rgba, int pixelsWide, int pixelsHigh,
                 const std::string& pngPath) override;

private:
    SdlRenderBackend(std::unique_ptr<RenderDevice> device, SoftwareCopies* copies,
                     SDL_Renderer* sdlRenderer, bool onScreen);

    SDL_Renderer* sdlRenderer_;  // Null on the own OpenGL path.
};

}  // namespace engine
