/*
 * Picks the web renderer for tests by asking the page whether it has a canvas. With one, the
 * backend is created on that element; without one, it is built around a device that accepts the
 * same calls, hands out texture numbers and reports success.
 */
#include "tests/support/HeadlessBackend.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "hosts/web/WebRenderBackend.h"

namespace enginetest {

namespace {

// Takes every texture and batch and draws none: what the tests of logic need under node.
class NowhereDevice final : public engine::RenderDevice {
public:
    NowhereDevice(int wide, int high) : wide_(wide), high_(high) {}

    [[nodiscard]] bool software() const override { return false; }
    [[nodiscard]] const char* name() const override { return "nowhere"; }
    bool outputSize(int* pixelsWide, int* pixelsHigh) const override {
        *pixelsWide = wide_;
        *pixelsHigh = high_;
        return true;
    }
    engine::NativeTexture createTexture(int /*width*/, int /*height*/) override {
        // Counts up before returning, so the first texture is 1 and none gets the starting value
        // 0.
        return ++lastTexture_;
    }
    bool fillTexture(engine::NativeTexture /*texture*/, const engine::PixelRect& /*area*/,
                     const std::uint8_t* /*rgba*/, int /*pitchBytes*/) override {
        return true;
    }
    void destroyTexture(engine::NativeTexture /*texture*/) override {}
    void setNearest(engine::NativeTexture /*texture*/, bool /*nearest*/) override {}
    void beginFrame() override {}
    void setClip(const engine::PixelRect& /*clip*/) override {}
    void drawQuads(engine::NativeTexture /*texture*/, engine::Blending /*blending*/,
                   const engine::DeviceVertex* /*corners*/, int /*quads*/) override {}
    void present() override {}
    void waitForFrame() const override {}
    bool readFrame(std::vector<std::uint8_t>& pixels, int* pixelsWide,
                   int* pixelsHigh) const override {
        // Four zero bytes a pixel: 480 by 800 gives 1,536,000 bytes. The cast comes first so that
        // the whole product is worked out in size_t, not int.
        pixels.assign(static_cast<std::size_t>(wide_) * high_ * 4, 0);
        *pixelsWide = wide_;
        *pixelsHigh = high_;
        return true;
    }

private:
    int wide_, high_;
    engine::NativeTexture lastTexture_ = 0;
};

// clang-format off
EM_JS(int, pageHasCanvas, (), {
    return typeof document !== "undefined" && document.getElementById("canvas") !== null;
});
// clang-format on

}  // namespace

std::unique_ptr<engine::RenderBackend> makeHeadlessBackend(int pixelsWide, int pixelsHigh) {
    if (pageHasCanvas() != 0) {
        // The requested size is not passed on here; it only reaches the device that draws nowhere.
        return aerolance::WebRenderBackend::create("#canvas");
    }
    return std::make_unique<aerolance::WebRenderBackend>(
        std::make_unique<NowhereDevice>(pixelsWide, pixelsHigh), false);
}

}  // namespace enginetest
