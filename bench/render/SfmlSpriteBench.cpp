// The sprite benchmark's peer: the same sprites, sheet and flight drawn the way an SFML program
// draws many sprites, all corners in one sf::VertexArray and one draw per frame. Built only where
// SFML's development package is installed; run it under xvfb-run beside render_bench's OpenGL
// cases (gl:1) and compare SpritesPerSecond from the same run.
//
// Arguments: sprite count, turning (0 upright, 1 each sprite turns every frame).

#include <benchmark/benchmark.h>
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <cstdint>
#include <vector>

#include "bench/render/SpriteFlight.h"

namespace {

using spriteflight::kSheetSide;

void sfmlVertexArray(benchmark::State& state) {
    sf::RenderWindow window(sf::VideoMode(480, 800), "bench");
    window.setVerticalSyncEnabled(false);
    sf::Texture sheet;
    if (!window.isOpen() || !sheet.create(kSheetSide, kSheetSide)) {
        state.SkipWithError("no window here (try xvfb-run)");
        return;
    }
    sheet.update(spriteflight::sheetPixels().data());
    const int count = static_cast<int>(state.range(0));
    const bool turning = state.range(1) == 1;
    // The same picture as the engine's: turned sprites filtered, upright ones at their own
    // size sampled texel for texel.
    sheet.setSmooth(turning);
    spriteflight::Flock flock(count, turning);
    sf::VertexArray vertices(sf::Quads, static_cast<std::size_t>(count) * 4);
    sf::RenderStates states(&sheet);
    for (auto _ : state) {
        flock.advance();
        for (int i = 0; i < count; ++i) {
            spriteflight::Corner corner[4];
            spriteflight::corners(flock, i, corner);
            for (int k = 0; k < 4; ++k) {
                // SFML's texture coordinates are in texels.
                vertices[static_cast<std::size_t>(i) * 4 + k] =
                    sf::Vertex({corner[k].x, corner[k].y},
                               {corner[k].u * kSheetSide, corner[k].v * kSheetSide});
            }
        }
        window.clear(sf::Color::Black);
        window.draw(vertices, states);
        window.display();
        // As in render_bench: one pixel read back waits for the frame.
        std::uint32_t pixel = 0;
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["SpritesPerSecond"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(sfmlVertexArray)
    ->ArgNames({"sprites", "turning"})
    ->ArgsProduct({{2000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
