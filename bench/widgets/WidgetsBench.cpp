/*
 * Times whole frames of a screen full of text labels, digit atlases and progress bars, and of an
 * empty layer for comparison. WidgetScreen builds the widgets under one layer, starts it as a
 * scene and keeps raw pointers to them; each timed iteration then changes the widgets through
 * animate, steps the logic and draws. The Headless object has to exist before the screen is built
 * and outlive its use.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/FrameShare.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/RefPtr.h"
#include "engine/render_sdl/SdlRenderBackend.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Headless.h"

namespace {

using namespace engine;

constexpr const char* kFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A ten-cell digit map written once for the label atlases.
std::string digitMap() {
    // The name is fixed, so each call overwrites the same file instead of adding another.
    const std::string path =
        (std::filesystem::temp_directory_path() / "aerolance-bench-digits.png").string();
    // 200 x 34 pixels make ten cells of 20 x 34, the cell size passed to LabelAtlas::create. All
    // cells get one flat colour, so the digits look alike and only their layout matters.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 34, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 220, 90, 255));
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

// What a battle's HUD shows: seven TTF labels, three label atlases, four bars.
struct WidgetScreen {
    // These raw pointers hold no reference; they are valid only while the layer's tree keeps the
    // widgets alive.
    std::vector<Label*> labels;
    std::vector<LabelAtlas*> atlases;
    std::vector<ProgressTimer*> bars;

    explicit WidgetScreen(harness::Headless& headless) {
        Layer* layer = Layer::create();
        const std::string map = digitMap();
        for (int i = 0; i < 7; ++i) {
            Label* label = Label::createWithTTF(std::to_string(1000 * i + 7), kFont, 20);
            label->setColor({13, 162, 200});
            label->setPosition(60.0f + 60.0f * i, 30.0f + 90.0f * i);
            layer->addChild(label, 2);
            labels.push_back(label);
        }
        for (int i = 0; i < 3; ++i) {
            LabelAtlas* atlas = LabelAtlas::create("123456", map, 20, 34, '0');
            atlas->setPosition(355.0f, 664.0f - 60.0f * i);
            layer->addChild(atlas, 3);
            atlases.push_back(atlas);
        }
        const std::vector<std::uint8_t> pixels(200 * 20 * 4, 200);
        // One texture serves all four bars; the RefPtr holds it until the constructor ends, by
        // which time the sprites have been made from it.
        const RefPtr<Texture> barImage(
            TextureCache::instance().createTexture(200, 20, pixels.data(), 200 * 4));
        // Row i is the midpoint and then the bar change rate of bar i; the last two rows are
        // equal.
        const Vec2 kinds[][2] = {
            {{1, 0}, {1, 0}}, {{0, 1}, {0, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}};
        for (int i = 0; i < 4; ++i) {
            ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(barImage.get()));
            bar->setMidpoint(kinds[i][0]);
            bar->setBarChangeRate(kinds[i][1]);
            bar->setPosition(240.0f, 200.0f + 100.0f * i);
            layer->addChild(bar, 4);
            bars.push_back(bar);
        }
        headless.runInScene(layer);
    }

    // What changes every frame of a battle: the bars move, the score may change.
    void animate(int frame, bool changeText) {
        for (std::size_t i = 0; i < bars.size(); ++i) {
            // The remainder of 101 keeps the value in 0..100, and the bars run 25 apart: at frame
            // 90 they stand at 90, 14, 39 and 64.
            bars[i]->setPercentage(static_cast<float>((frame + 25 * i) % 101));
        }
        if (changeText) {
            // The text must stay decimal digits, because the atlas map starts at '0' and has just
            // ten cells.
            labels[0]->setString(std::to_string(frame));
            atlases[0]->setString(std::to_string(frame));
        }
    }
};

// One frame (a logic step and a draw on the software renderer) of the screen; range(0) = 1
// changes a TTF label's and an atlas's text every frame.
void BM_WidgetScreenFrame(benchmark::State& state) {
    harness::Headless headless;
    WidgetScreen screen(headless);
    const bool changeText = state.range(0) != 0;
    int frame = 0;
    FrameStats stats;
    // The clock starts after the screen is built, so writing the digit map and creating the
    // widgets are not counted.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Counting up first makes the text differ from the previous iteration's each time, so a
        // changed label never gets the same string twice in a row.
        screen.animate(++frame, changeText);
        headless.step();
        stats = headless.drawFrame();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    benchsupport::reportFrameShare(state, spent);
    // Both counters describe the last frame drawn, not a mean over the iterations.
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}
BENCHMARK(BM_WidgetScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame with nothing on screen: what clearing and presenting cost on their own.
void BM_EmptyScreenFrame(benchmark::State& state) {
    harness::Headless headless;
    headless.runInScene(Layer::create());
    // No frame share is reported here; the time per iteration is the result, to be set against
    // that of the full screen.
    for (auto _ : state) {
        headless.step();
        headless.drawFrame();
    }
}
BENCHMARK(BM_EmptyScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
