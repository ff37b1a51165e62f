/*
 * Creates a WebGL context on a canvas, makes it current and owns it until the surface is
 * destroyed.
 */
#include "hosts/web/WebGlSurface.h"

#include <utility>

#include "engine/base/Log.h"

namespace aerolance {

std::unique_ptr<WebGlSurface> WebGlSurface::create(const char* canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Every frame clears and draws the whole canvas; captures read it before it is handed over.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas, &attributes);
    // Emscripten reports failure as zero or a negative code, so there is no context to destroy
    // here.
    if (context <= 0) {
        engine::log(engine::LogLevel::Error, "Render", "no WebGL on %s (%d)", canvas,
                    static_cast<int>(context));
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<WebGlSurface>(new WebGlSurface(canvas, context));
}

WebGlSurface::~WebGlSurface() {
    emscripten_webgl_destroy_context(context_);
}

void WebGlSurface::makeCurrent() const {
    emscripten_webgl_make_context_current(context_);
}

void WebGlSurface::drawableSize(int* pixelsWide, int* pixelsHigh) const {
    // Asked afresh at each call and not remembered, so a canvas resized in the meantime gives its
    // new size.
    emscripten_get_canvas_element_size(canvas_.c_str(), pixelsWide, pixelsHigh);
}

}  // namespace aerolance
