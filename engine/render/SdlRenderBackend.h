#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class SdlTexture;
struct QuadCopy;
struct TexelRun;

// The renderer over SDL_Renderer. Quads of one texture and blend mode become one
// SDL_RenderGeometry call; clip rectangles become SDL clip rectangles in output pixels. A quad
// may join an earlier batch of its texture when it overlaps none of the quads drawn since, so
// shots and planes of two sheets that take turns in the scene still cost a call per sheet.
//
// On a software renderer, quads that are turned or mirrored rectangles of an axis-aligned
// texture region are drawn with SDL_RenderCopyExF instead: there SDL's triangle path is
// several times slower for them (see bench/render), and for quarter turns and mirrors its
// rectangle shortcut draws the wrong image. Each such quad is one draw call.
//
// Pixels are what a renderer without a GPU spends its time on, so each batch asks for the least
// work that draws the same image: no blending for opaque images at full opacity, on
// accelerated renderers nearest texels for images drawn upright at their own size, and for
// large such images only the cells that show something.
class SdlRenderBackend final : public RenderBackend {
public:
    // Accelerated with vsync where the window allows it, else SDL's software renderer.
    // Null (with a log line) when SDL can make neither.
    static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window);
    // SDL's software renderer drawing into an image in memory; needs no video device.
    static std::unique_ptr<SdlRenderBackend> createHeadless(int pixelsWide, int pixelsHigh);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    Texture* createTexture(int width, int height, const std::uint8_t* rgba,
                           int pitchBytes) override;
    void setDesignSize(Size designSize) override;
    void outputResized(int pixelsWide, int pixelsHigh) override;
    [[nodiscard]] const Viewport& viewport() const override { return viewport_; }
    void drawFrame(const RenderQueue& queue) override;
    [[nodiscard]] const FrameStats& lastFrameStats() const override { return stats_; }
    bool captureFrame(const std::string& pngPath) override;

    // How a batch mixes into the frame: Replace for opaque images and colours.
    enum class Blending { Replace, Alpha, Additive };

    [[nodiscard]] bool isSoftware() const { return software_; }
    // On by default; off sends turned quads through SDL's triangles on software renderers too.
    void setRotatedCopies(bool enabled) { rotatedCopies_ = enabled; }
    // A window's frame is gone once presented: with this on, each frame is read back before
    // presenting so that captureFrame can save it. Headless frames are always kept.
    void setRetainFrames(bool retain) { retainFrames_ = retain; }

    // For benchmarks that compare against plain SDL calls on the same renderer.
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }
    [[nodiscard]] static SDL_Texture* sdlTexture(const Texture* texture);

protected:
    [[nodiscard]] float designHeight() const override { return designSize_.height; }

private:
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct BatchState {
        SdlTexture* texture = nullptr;  // Null for solid quads.
        Blending blending = Blending::Alpha;
        // Nearest texels rather than filtered ones: kept while every quad of the batch shows
        // its image upright at its own size.
        bool nearest = false;
    };
    // A batch not yet handed to SDL, and the output rectangles its quads cover.
    struct PendingBatch {
        BatchState state;
        std::vector<SDL_Vertex> vertices;
        std::vector<Rect> quadBounds;
    };
    friend class SdlTexture;

    SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* target);
    void syncOutputSize();
    void drawQuad(const RenderQueue::Command& command);
    void drawVisibleCells(BatchState state, const SdlTexture& texture, const QuadCopy& copy,
                          Color4B color);
    void countPixels(const Vec2 (&positions)[4]);
    void drawCopy(SdlTexture* texture, Blending blending, const QuadCopy& copy, Color4B color);
    void fillRect(const Vec2 (&positions)[4], Color4B color);
    void appendToBatch(const BatchState& state, const Vec2 (&positions)[4], const Quad& quad);
    // Sets a texture's filtering once the queued drawing that used the old one is done.
    void useScaleMode(SdlTexture& texture, bool nearest);
    // Hands every pending batch to SDL, in order.
    void flushBatches();
    void drawBatch(const PendingBatch& batch);
    void pushClip(const Rect& designRect);
    void popClip();
    void applyClip();
    [[nodiscard]] PixelRect designAreaPixels() const;
    [[nodiscard]] Vec2 toOutput(Vec2 designPoint) const;
    bool readFrame(std::vector<std::uint8_t>& pixels, int* wide, int* high) const;

    SDL_Renderer* renderer_;
    SDL_Window* window_;   // Null when headless.
    SDL_Surface* target_;  // The headless image; null for a window.
    bool software_ = false;
    bool rotatedCopies_ = true;
    bool retainFrames_ = false;
    bool hasFrame_ = false;
    Size designSize_{480.0f, 800.0f};
    Viewport viewport_;
    FrameStats stats_;

    std::unordered_set<SdlTexture*> liveTextures_;
    // Reused from frame to frame so that drawing allocates nothing once warmed up.
    std::vector<PendingBatch> pending_;  // The first pendingCount_ are in use.
    std::size_t pendingCount_ = 0;
    std::vector<int> indices_;
    std::vector<TexelRun> runs_;
    std::vector<PixelRect> clips_;
    bool clippedAway_ = false;
    std::vector<std::uint8_t> retained_;
    int retainedWide_ = 0;
    int retainedHigh_ = 0;
};

}  // namespace engine
