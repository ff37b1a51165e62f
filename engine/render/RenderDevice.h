#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/QuadCopy.h"

namespace engine {

// How a batch mixes into the frame: Replace for opaque images and colours.
enum class Blending { Replace, Alpha, Additive };

// A corner as the devices take it: output pixels (y down) and coordinates across the native
// texture.
struct DeviceVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Output pixels, top-left origin.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A texture as the device knows it; 0 is none.
using NativeTexture = std::uintptr_t;

// What BatchRenderBackend draws through: the graphics API under it. The backend decides what to
// draw and in which batches; a device only turns batches into calls.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // A renderer without a GPU that copies rectangles whole (and has SoftwareCopies).
    [[nodiscard]] virtual bool software() const = 0;
    [[nodiscard]] virtual const char* name() const = 0;
    // False (with a log line) when the size cannot be had.
    virtual bool outputSize(int* pixelsWide, int* pixelsHigh) const = 0;

    // A texture of straight-alpha RGBA texels, filtered until told otherwise. 0 (with a log line)
    // on failure.
    virtual NativeTexture createTexture(int width, int height) = 0;
    // Rows of RGBA bytes, top row first. False (with a log line) on failure.
    virtual bool fillTexture(NativeTexture texture, const PixelRect& area, const std::uint8_t* rgba,
                             int pitchBytes) = 0;
    virtual void destroyTexture(NativeTexture texture) = 0;
    // Nearest texels or filtered ones for the drawing from now on.
    virtual void setNearest(NativeTexture texture, bool nearest) = 0;

    // Clears the whole output to opaque black and lets drawing reach all of it.
    virtual void beginFrame() = 0;
    virtual void setClip(const PixelRect& clip) = 0;
    // `quads` quads of four corners each (bottom left, bottom right, top left, top right) of one
    // texture, or of none for solid colour.
    virtual void drawQuads(NativeTexture texture, Blending blending, const DeviceVertex* corners,
                           int quads) = 0;
    // Hands the drawing to the driver and waits for nothing.
    virtual void present() = 0;
    // Waits until the drawing handed over is done to its last pixel.
    virtual void waitForFrame() const = 0;
    // The frame drawn so far as rows of RGBA bytes, top row first. False (with a log line) on
    // failure.
    virtual bool readFrame(std::vector<std::uint8_t>& pixels, int* pixelsWide,
                           int* pixelsHigh) const = 0;
};

// What a software device draws faster or more exactly than as a batch of quads.
class SoftwareCopies {
public:
    virtual ~SoftwareCopies() = default;

    // One copy of an upright texture region, turned and mirrored: far faster for a turned quad
    // than triangles, and right for quarter turns and mirrors, which a rectangle shortcut
    // misdraws. `originX`, `originY`: the image's top-left texel in the native texture.
    virtual void drawCopy(NativeTexture texture, Blending blending, const QuadCopy& copy,
                          int originX, int originY, Color4B color) = 0;
    // An additive solid rectangle, which a rectangle shortcut would blend normally.
    virtual void fillAdditive(const Rect& outputRect, Color4B color) = 0;
};

}  // namespace engine
