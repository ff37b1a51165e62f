#pragma once

#include "engine/render/QuadCopy.h"
#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Drawing through SDL_Renderer: the software renderer of headless runs, and the accelerated
// one where the own OpenGL path cannot start. Quads of a batch become one SDL_RenderGeometry
// call.
class SdlRendererDevice final : public RenderDevice, public SoftwareCopies {
public:
    // Takes both; `target` (the headless image) may be null.
    SdlRendererDevice(SDL_Renderer* renderer, SDL_Surface* target);
    ~SdlRendererDevice() override;
    SdlRendererDevice(const SdlRendererDevice&) = delete;
    SdlRendererDevice& operator=(const SdlRendererDevice&) = delete;

    [[nodiscard]] bool software() const override { return software_; }
    [[nodiscard]] const char* name() const override { return name_; }
    bool outputSize(int* pixelsWide, int* pixelsHigh) const override;
    NativeTexture createTexture(int width, int height) override;
    bool fillTexture(NativeTexture texture, const PixelRect& area, const std::uint8_t* rgba,
                     int pitchBytes) override;
    void destroyTexture(NativeTexture texture) override;
    void setNearest(NativeTexture texture, bool nearest) override;
    void beginFrame() override;
    void setClip(const PixelRect& clip) override;
    void drawQuads(NativeTexture texture, Blending blending, const DeviceVertex* corners,
                   int quads) override;
    void present() override;
    void waitForFrame() const override;
    bool readFrame(std::vector<std::uint8_t>& pixels, int* pixelsWide,
                   int* pixelsHigh) const override;

    // One SDL_RenderCopyExF.
    void drawCopy(NativeTexture texture, Blending blending, const QuadCopy& copy, int originX,
                  int originY, Color4B color) override;
    void fillAdditive(const Rect& outputRect, Color4B color) override;

    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    [[nodiscard]] static SDL_Texture* sdlTexture(NativeTexture texture) {
        return reinterpret_cast<SDL_Texture*>(texture);
    }

private:
    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    bool software_ = false;
    const char* name_ = "none";
    std::vector<int> indices_;
};

}  // namespace engine
