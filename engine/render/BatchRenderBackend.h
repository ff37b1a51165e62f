#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class RenderDevice;
class SoftwareCopies;
class DeviceTexture;
struct QuadCopy;
struct SharedPage;
struct TexelRun;
struct DeviceVertex;
struct PixelRect;
enum class Blending;
using NativeTexture = std::uintptr_t;

// The renderer over a RenderDevice (OpenGL, WebGL or SDL_Renderer), whatever the platform:
// quads of one texture and blend mode become one draw call, and clip rectangles become
// scissors in output pixels. A quad may join an earlier batch of its texture when it overlaps
// none of the quads drawn since, so shots and planes of two sheets that take turns in the scene
// still cost a call per sheet, and a batch may move later past quads it does not touch to join
// a quad that covers them. Small images (labels, icons) share pages on accelerated devices, so
// that they batch too.
//
// On a software device, quads that are turned or mirrored rectangles of an axis-aligned
// texture region are drawn as copies instead: there triangles are several times slower for
// them (see bench/render), and for quarter turns and mirrors a rectangle shortcut draws the
// wrong image. Each such quad is one draw call.
//
// Pixels are what a renderer without a GPU spends its time on, so each batch asks for the least
// work that draws the same image: no blending for opaque images at full opacity, on
// accelerated devices nearest texels for images drawn upright at their own size, and for
// large such images only the cells that show something.
//
// A platform's backend adds how it is made and how a frame becomes a PNG file.
class BatchRenderBackend : public RenderBackend {
public:
    ~BatchRenderBackend() override;
    BatchRenderBackend(const BatchRenderBackend&) = delete;
    BatchRenderBackend& operator=(const BatchRenderBackend&) = delete;

    Texture* createTexture(int width, int height, const std::uint8_t* rgba,
                           int pitchBytes) override;
    void setDesignSize(Size designSize) override;
    void outputResized(int pixelsWide, int pixelsHigh) override;
    [[nodiscard]] const Viewport& viewport() const override { return viewport_; }
    void drawFrame(const RenderQueue& queue) override;
    [[nodiscard]] const FrameStats& lastFrameStats() const override { return stats_; }
    bool captureFrame(const std::string& pngPath) final;

    [[nodiscard]] bool isSoftware() const { return software_; }
    // The device's name: "opengl-direct" for the own OpenGL path.
    [[nodiscard]] const char* rendererName() const;
    // Takes the output's size from the device, for when it changes.
    void syncOutputSize();
    // Waits until the last frame is drawn to its last pixel: drivers run behind the calls.
    void waitForFrame() const;
    // On by default; off sends turned quads through triangles on software devices too.
    void setRotatedCopies(bool enabled) { rotatedCopies_ = enabled; }
    // Small images go on shared pages so that they batch together: on by default on
    // accelerated devices, where draw calls cost; applies to textures made from then on.
    void setSharedPages(bool enabled) { sharedPages_ = enabled; }
    // A window's frame is gone once presented: with this on, each frame is read back before
    // presenting so that captureFrame can save it. Headless frames are always kept.
    void setRetainFrames(bool retain) { retainFrames_ = retain; }
    // Runs once a frame is drawn, just before it is presented: where a host holds each frame
    // until its time, so that presents keep their spacing whatever the frame's work.
    void setBeforePresent(std::function<void()> hook) { beforePresent_ = std::move(hook); }

protected:
    // `copies`: what the device adds when it is a software one, else null. `onScreen`: the
    // device shows its frames in a window or page, where the output may change size and a
    // presented frame is gone.
    BatchRenderBackend(std::unique_ptr<RenderDevice> device, SoftwareCopies* copies, bool onScreen);
    [[nodiscard]] float designHeight() const override { return designSize_.height; }
    // Rows of RGBA bytes, top row first, straight alpha. False (with a log line) on failure.
    virtual bool savePng(const std::vector<std::uint8_t>& rgba, int pixelsWide, int pixelsHigh,
                         const std::string& pngPath) = 0;
    [[nodiscard]] static NativeTexture nativeTexture(const Texture* texture);

private:
    struct BatchState {
        DeviceTexture* texture = nullptr;  // Null for solid quads.
        Blending blending{};
        // Nearest texels rather than filtered ones: kept while every quad of the batch shows
        // its image upright at its own size.
        bool nearest = false;
    };
    // A batch not yet handed to the device, and the output rectangles its quads cover.
    struct PendingBatch {
        BatchState state;
        std::vector<DeviceVertex> vertices;
        std::vector<Rect> quadBounds;
    };
    friend class DeviceTexture;

    Texture* createOnPage(int width, int height, const std::uint8_t* rgba, int pitchBytes,
                          bool opaque);
    // A texture on `page` is gone; an empty page goes too.
    void leavePage(SharedPage* page);
    void dropPage(SharedPage* page);
    void drawQuad(const RenderQueue::Command& command);
    void drawVisibleCells(BatchState state, const DeviceTexture& texture, const QuadCopy& copy,
                          Color4B color);
    void countPixels(const Vec2 (&positions)[4]);
    void drawCopy(DeviceTexture* texture, Blending blending, const QuadCopy& copy, Color4B color);
    void fillRect(const Vec2 (&positions)[4], Color4B color);
    void appendToBatch(const BatchState& state, const Vec2 (&positions)[4], const Quad& quad);
    // Whether pending batch `first` covers none of the quads of the batches after it up to
    // `end`, so that it may be drawn after them.
    [[nodiscard]] bool mayDrawAfter(std::size_t first, std::size_t end) const;
    // Sets a texture's filtering once the queued drawing that used the old one is done.
    void useFiltering(DeviceTexture& texture, bool nearest);
    // Hands every pending batch to the device, in order.
    void flushBatches();
    void drawBatch(const PendingBatch& batch);
    void pushClip(const Rect& designRect);
    void popClip();
    void applyClip();
    [[nodiscard]] PixelRect designAreaPixels() const;
    [[nodiscard]] Vec2 toOutput(Vec2 designPoint) const;

    std::unique_ptr<RenderDevice> device_;
    SoftwareCopies* copies_;
    bool onScreen_;
    bool software_ = false;
    bool rotatedCopies_ = true;
    bool sharedPages_ = false;
    bool retainFrames_ = false;
    std::function<void()> beforePresent_;
    bool hasFrame_ = false;
    Size designSize_{480.0f, 800.0f};
    Viewport viewport_;
    FrameStats stats_;

    std::unordered_set<DeviceTexture*> liveTextures_;
    std::vector<std::unique_ptr<SharedPage>> pages_;
    // Reused from frame to frame so that drawing allocates nothing once warmed up.
    std::vector<PendingBatch> pending_;  // The first pendingCount_ are in use.
    std::size_t pendingCount_ = 0;
    std::vector<TexelRun> runs_;
    std::vector<PixelRect> clips_;
    bool clippedAway_ = false;
    std::vector<std::uint8_t> retained_;
    int retainedWide_ = 0;
    int retainedHigh_ = 0;
};

}  // namespace engine
