/*
 * Builds the page's renderer as a chain of ownership and writes its pictures as PNG files.
 * create() moves the WebGL surface into the GL device and the device into the backend, so the
 * backend ends up owning all of it.
 */
#include "hosts/web/WebRenderBackend.h"

// Only this file writes PNG files.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GlDevice.h"
#include "hosts/web/WebGlSurface.h"

namespace aerolance {

std::unique_ptr<WebRenderBackend> WebRenderBackend::create(const char* canvas) {
    std::unique_ptr<WebGlSurface> surface = WebGlSurface::create(canvas);
    // A missing surface skips the device, so one null check below covers both failures.
    std::unique_ptr<engine::GlDevice> device =
        surface != nullptr ? engine::GlDevice::create(std::move(surface)) : nullptr;
    if (device == nullptr) {
        return nullptr;
    }
    engine::log(engine::LogLevel::Info, "Render", "drawing through WebGL");
    return std::make_unique<WebRenderBackend>(std::move(device), true);
}

bool WebRenderBackend::savePng(const std::vector<std::uint8_t>& rgba, int pixelsWide,
                               int pixelsHigh, const std::string& pngPath) {
    // Four bytes a pixel with no padding between rows: a 480-pixel row has a stride of 1920 bytes.
    // The writer returns 0 on failure.
    if (stbi_write_png(pngPath.c_str(), pixelsWide, pixelsHigh, 4, rgba.data(), pixelsWide * 4) ==
        0) {
        engine::log(engine::LogLevel::Error, "Render", "cannot save %s", pngPath.c_str());
        return false;
    }
    return true;
}

}  // namespace aerolance
