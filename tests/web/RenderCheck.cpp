// The engine's OpenGL device on the browser's WebGL: a frame of solid, textured, additive,
// half-transparent and clipped quads, read back and checked at points whose colours are known.
// The browser test opens its page and reads the verdict from window.renderCheck.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BatchRenderBackend.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "hosts/web/WebGlSurface.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Rect;

// The batcher over the WebGL device, keeping its captures in memory.
class CheckBackend final : public engine::BatchRenderBackend {
public:
    explicit CheckBackend(std::unique_ptr<engine::RenderDevice> device)
        : BatchRenderBackend(std::move(device), nullptr, true) {}

    // The last capture as RGBA, four bytes a pixel, top row first. Both fields stay empty and 0
    // until savePng runs, which main takes as no frame read.
    std::vector<std::uint8_t> pixels;
    int wide = 0;

protected:
    bool savePng(const std::vector<std::uint8_t>& rgba, int pixelsWide, int /*pixelsHigh*/,
                 const std::string& /*pngPath*/) override {
        pixels = rgba;
        wide = pixelsWide;
        return true;
    }
};

// Takes a rectangle with y upwards and lists its corners bottom left, bottom right, top left, top
// right. Texture v runs downwards, 0 at the top edge, so the first row of an image is drawn
// uppermost.
engine::Quad rectQuad(const Rect& design, Color4B color) {
    const float left = design.minX(), right = design.maxX();
    const float bottom = design.minY(), top = design.maxY();
    return {{{left, bottom}, {0, 1}, color},
            {{right, bottom}, {1, 1}, color},
            {{left, top}, {0, 0}, color},
            {{right, top}, {1, 0}, color}};
}

// clang-format off
EM_JS(void, reportCheck, (const char* verdict), {
    window.renderCheck = JSON.parse(UTF8ToString(verdict));
});
// clang-format on

}  // namespace

// Draws one frame, captures it and compares chosen pixels. Wrong colours still return 0, as the
// verdict carries the result; only a missing device returns 1.
int main() {
    std::string failures;
    std::unique_ptr<aerolance::WebGlSurface> surface = aerolance::WebGlSurface::create("#canvas");
    std::unique_ptr<engine::GlDevice> device =
        surface != nullptr ? engine::GlDevice::create(std::move(surface)) : nullptr;
    // Reports before leaving, so that a page without WebGL still sets window.renderCheck.
    if (device == nullptr) {
        reportCheck(R"({"ok": false, "failures": ["no WebGL device"]})");
        return 1;
    }
    CheckBackend backend(std::move(device));
    backend.setRetainFrames(true);

    constexpr Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
    // Two rows of 8 bytes: white, black, then black, white. The pattern shows a flip in either
    // direction.
    const std::uint8_t checker[] = {255, 255, 255, 255, 0,   0,   0,   255,
                                    0,   0,   0,   255, 255, 255, 255, 255};
    const engine::RefPtr<engine::Texture> texture(backend.createTexture(2, 2, checker, 8));
    texture->release();  // The RefPtr holds the one reference.

    engine::RenderQueue queue;
    // Quads are given as x, y, width, height from the bottom left of a 480 by 800 design. Order
    // matters: the red must lie beneath the green that is added to it.
    queue.addSolidQuad(rectQuad({0, 400, 240, 400}, {255, 0, 0, 255}));
    queue.addSolidQuad(rectQuad({0, 600, 120, 200}, {0, 255, 0, 255}), BlendMode::Additive);
    queue.addQuad(texture.get(), BlendMode::Alpha, rectQuad({240, 400, 240, 400}, kWhite));
    // The blue quad covers the whole design, so without this clip it would paint over the red and
    // the checker. The clip is popped before the white quad, which lies wholly outside it.
    queue.pushClip({0, 0, 240, 400});
    queue.addSolidQuad(rectQuad({0, 0, 480, 800}, {0, 0, 255, 255}));
    queue.popClip();
    queue.addSolidQuad(rectQuad({240, 0, 240, 400}, {255, 255, 255, 128}));
    backend.drawFrame(queue);
    backend.captureFrame("memory");

    struct Expected {
        int x, y;
        Color4B color;
    };
    // Points count y from the top, unlike the quads: (60, 100) is design height 700, inside the
    // green at 600 to 800. The checker is sampled near its corners, away from the middle where
    // filtering could mix the colours.
    const Expected expected[] = {
        {60, 100, {255, 255, 0, 255}},  // Additive green over red.
        {180, 100, {255, 0, 0, 255}},
        {180, 300, {255, 0, 0, 255}},
        {250, 10, kWhite},
        {470, 10, kBlack},
        {250, 390, kBlack},
        {470, 390, kWhite},
        {100, 600, {0, 0, 255, 255}},      // Inside the clip.
        {300, 700, {128, 128, 128, 255}},  // Half-transparent white over the cleared black.
        {120, 790, {0, 0, 255, 255}},
    };
    char line[160];
    for (const Expected& point : expected) {
        // Byte offset of the pixel: in a frame 480 wide, (60, 100) gives (100 * 480 + 60) * 4 =
        // 192240. With nothing captured the width is 0 and the offset 240, past the end of the
        // empty buffer, so the loop stops after one failure.
        const std::size_t at = (static_cast<std::size_t>(point.y) * backend.wide + point.x) * 4;
        if (at + 3 >= backend.pixels.size()) {
            failures += std::string(failures.empty() ? "" : ", ") + "\"no frame read\"";
            break;
        }
        const std::uint8_t* got = &backend.pixels[at];
        const Color4B want = point.color;
        // Allows 2 steps a channel for rounding in blending. Alpha is not compared.
        if (std::abs(got[0] - want.r) > 2 || std::abs(got[1] - want.g) > 2 ||
            std::abs(got[2] - want.b) > 2) {
            // Each failure is a quoted JSON string, with a comma before all but the first, ready
            // to go between the brackets of the verdict.
            std::snprintf(line, sizeof line, "%s\"(%d, %d) is %d %d %d, not %d %d %d\"",
                          failures.empty() ? "" : ", ", point.x, point.y, got[0], got[1], got[2],
                          want.r, want.g, want.b);
            failures += line;
        }
    }
    const std::string verdict = std::string(R"({"ok": )") + (failures.empty() ? "true" : "false") +
                                R"(, "renderer": ")" + backend.rendererName() +
                                R"(", "failures": [)" + failures + "]}";
    reportCheck(verdict.c_str());
    return 0;
}
