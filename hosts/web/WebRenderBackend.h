#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/BatchRenderBackend.h"
#include "engine/render/RenderDevice.h"

namespace aerolance {

// The page's renderer: the engine's OpenGL device on a WebGL 1 context of the page's canvas.
// The canvas holds the device's pixels (its CSS size times the device's pixel ratio); the
// design area is letterboxed inside it.
class WebRenderBackend final : public engine::BatchRenderBackend {
public:
    // `canvas`: a CSS selector ("#canvas"). Null (with a log line) without WebGL.
    static std::unique_ptr<WebRenderBackend> create(const char* canvas);
    // Over another device (tests: one that draws nowhere); `onScreen` as the batcher takes it.
    WebRenderBackend(std::unique_ptr<engine::RenderDevice> device, bool onScreen)
        : BatchRenderBackend(std::move(device), nullptr, onScreen) {}

protected:
    // Into the program's file system, where the page's scripts can read it.
    bool savePng(const std::vector<std::uint8_t>& rgba, int pixelsWide, int pixelsHigh,
                 const std::string& pngPath) override;
};

}  // namespace aerolance
