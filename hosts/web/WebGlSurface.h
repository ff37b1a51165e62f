#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/render/GlSurface.h"

namespace aerolance {

// A WebGL 1 context of a canvas. The browser shows what was drawn once the frame's callback
// returns, so presenting asks nothing.
class WebGlSurface final : public engine::GlSurface {
public:
    // `canvas`: a CSS selector ("#canvas"). Null (with a log line) without WebGL.
    static std::unique_ptr<WebGlSurface> create(const char* canvas);
    ~WebGlSurface() override;
    WebGlSurface(const WebGlSurface&) = delete;
    WebGlSurface& operator=(const WebGlSurface&) = delete;

    [[nodiscard]] bool es() const override { return true; }
    [[nodiscard]] void* procAddress(const char* /*name*/) const override { return nullptr; }
    void makeCurrent() const override;
    void drawableSize(int* pixelsWide, int* pixelsHigh) const override;
    void present() override {}

private:
    WebGlSurface(std::string canvas, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
        : canvas_(std::move(canvas)), context_(context) {}

    std::string canvas_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
};

}  // namespace aerolance
