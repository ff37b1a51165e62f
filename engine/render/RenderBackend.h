#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class RenderQueue;
class Texture;

struct FrameStats {
    int drawCalls = 0;  // Calls into the graphics API that draw (geometry, copies, fills).
    int quads = 0;      // Quads submitted by the frame's queue.
    // Output pixels the drawn quads cover, overlaps counted each time: the rasteriser's load.
    double pixels = 0.0;
};

// How the design area maps onto the output: a uniform scale and a centring offset, with
// borders where the aspect ratios differ.
struct Viewport {
    float scale = 1.0f;
    float offsetX = 0.0f;  // Output pixels left of the design area.
    float offsetY = 0.0f;  // Output pixels above the design area.
    int outputWidth = 0;
    int outputHeight = 0;
};

// The largest uniform scale that shows all of `designSize` in the output, centred on whole
// pixels. An empty output keeps scale 1 so that conversions stay finite.
[[nodiscard]] Viewport fitDesignArea(Size designSize, int outputWidth, int outputHeight);

// Turns a frame's RenderQueue into pixels. The scene graph only ever sees this interface.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Pixels are rows of RGBA bytes, top row first, straight alpha. The caller owns the new
    // texture's one reference. Null (with a log line) on failure.
    virtual Texture* createTexture(int width, int height, const std::uint8_t* rgba,
                                   int pitchBytes) = 0;
    virtual void setDesignSize(Size designSize) = 0;
    // The output (window or off-screen image) changed size.
    virtual void outputResized(int pixelsWide, int pixelsHigh) = 0;
    [[nodiscard]] virtual const Viewport& viewport() const = 0;

    // Clears to the border colour, draws the queue, presents.
    virtual void drawFrame(const RenderQueue& queue) = 0;
    [[nodiscard]] virtual const FrameStats& lastFrameStats() const = 0;
    // Saves the last drawn frame as a PNG file. False (with a log line) on failure.
    virtual bool captureFrame(const std::string& pngPath) = 0;

    // Output pixel (top-left origin) to design point (bottom-left origin).
    [[nodiscard]] Vec2 outputToDesign(Vec2 outputPixel) const {
        const Viewport& v = viewport();
        return {(outputPixel.x - v.offsetX) / v.scale,
                designHeight() - (outputPixel.y - v.offsetY) / v.scale};
    }

protected:
    [[nodiscard]] virtual float designHeight() const = 0;
};

}  // namespace engine
