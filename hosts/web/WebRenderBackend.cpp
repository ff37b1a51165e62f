#include "hosts/web/WebRenderBackend.h"

#include <emscripten/html5.h>
// Only this file writes PNG files.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GlDevice.h"
#include "engine/render/GlSurface.h"

namespace aerolance {

namespace {

// A WebGL 1 context of a canvas. The browser shows what was drawn once the frame's callback
// returns, so presenting asks nothing.
class WebGlSurface final : public engine::GlSurface {
public:
    WebGlSurface(std::string canvas, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
        : canvas_(std::move(canvas)), context_(context) {}
    ~WebGlSurface() override { emscripten_webgl_destroy_context(context_); }
    WebGlSurface(const WebGlSurface&) = delete;
    WebGlSurface& operator=(const WebGlSurface&) = delete;

    [[nodiscard]] bool es() const override { return true; }
    [[nodiscard]] void* procAddress(const char* /*name*/) const override { return nullptr; }
    void makeCurrent() const override { emscripten_webgl_make_context_current(context_); }
    void drawableSize(int* pixelsWide, int* pixelsHigh) const override {
        emscripten_get_canvas_element_size(canvas_.c_str(), pixelsWide, pixelsHigh);
    }
    void present() override {}

private:
    std::string canvas_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
};

}  // namespace

std::unique_ptr<WebRenderBackend> WebRenderBackend::create(const char* canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Every frame clears and draws the whole canvas; nothing is read back but for captures,
    // which read before the frame is handed over.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = true;
    attributes.preserveDrawingBuffer = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) {
        engine::log(engine::LogLevel::Error, "Render", "no WebGL on %s (%d)", canvas,
                    static_cast<int>(context));
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    auto device = engine::GlDevice::create(std::make_unique<WebGlSurface>(canvas, context));
    if (device == nullptr) {
        return nullptr;
    }
    engine::log(engine::LogLevel::Info, "Render", "drawing through WebGL");
    return std::unique_ptr<WebRenderBackend>(new WebRenderBackend(std::move(device)));
}

WebRenderBackend::WebRenderBackend(std::unique_ptr<engine::RenderDevice> device)
    : BatchRenderBackend(std::move(device), nullptr, true) {}

bool WebRenderBackend::savePng(const std::vector<std::uint8_t>& rgba, int pixelsWide,
                               int pixelsHigh, const std::string& pngPath) {
    if (stbi_write_png(pngPath.c_str(), pixelsWide, pixelsHigh, 4, rgba.data(), pixelsWide * 4) ==
        0) {
        engine::log(engine::LogLevel::Error, "Render", "cannot save %s", pngPath.c_str());
        return false;
    }
    return true;
}

}  // namespace aerolance
