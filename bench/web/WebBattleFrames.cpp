// The battle's busiest moments drawn in a browser, on its WebGL: each frame is one logic step and
// one drawing waited for to the last pixel, as battle_frames measures them on the desktop. Prints
// a line per moment (median, 95th percentile and worst frame, the logic's mean, the most draw
// calls, the quads and the pixels in screens of 480 x 800) and leaves them as JSON in
// window.battleFrames for scripts/bench-web.
//
//   battle-frames.html?arg=--frames&arg=600&arg=--moment&arg=busy

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/game/battle/BattleMoments.h"
#include "engine/core/Director.h"
#include "engine/render/BatchRenderBackend.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/support/Headless.h"

namespace {

// clang-format off
EM_JS(void, reportFrames, (const char* json), {
    window.battleFrames = JSON.parse(UTF8ToString(json));
});
// clang-format on

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::vector<const battlemoments::Moment*> chosen;
    // Arguments are taken in pairs, and i + 1 < argc keeps the value in bounds: with "--frames 600
    // --moment", argc is 4, so the loop ends at i = 3 and the lone last option is ignored. An
    // unknown option is skipped along with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            // atoi gives 0 for text that is no number; the floor of 1 keeps frameMs from being
            // empty and count from being zero below.
            frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--moment") == 0) {
            if (const battlemoments::Moment* found = battlemoments::find(argv[i + 1])) {
                chosen.push_back(found);
            }
        }
    }
    if (chosen.empty()) {
        // The pointers are used after this loop, so all() has to refer to moments that stay in
        // place.
        for (const battlemoments::Moment& moment : battlemoments::all()) {
            chosen.push_back(&moment);
        }
    }
    harness::Headless headless;
    // waitForFrame is called through BatchRenderBackend, so a null or different backend ends the
    // run with an error object in place of results.
    auto* backend = dynamic_cast<engine::BatchRenderBackend*>(headless.renderBackend());
    if (backend == nullptr) {
        reportFrames(R"({"error": "no WebGL"})");
        return 1;
    }
    std::printf("%-14s %6s %8s %8s %8s %8s %6s %7s %7s\n", "moment", "frames", "median", "p95",
                "worst", "logic", "calls", "quads", "screens");
    std::string json = "{\"renderer\": \"webgl\", \"moments\": [";
    const char* comma = "";
    for (const battlemoments::Moment* moment : chosen) {
        // A moment that can't be entered is cleared and skipped before comma changes, so it leaves
        // no gap in the JSON list.
        if (!battlemoments::enter(headless, *moment)) {
            battletest::clearGame();
            continue;
        }
        // One frame is drawn and finished before timing starts, so what the first drawing costs
        // stays out of the samples.
        headless.drawFrame();
        backend->waitForFrame();
        std::vector<double> frameMs;
        double logicMs = 0.0, pixels = 0.0, quads = 0.0;
        int mostCalls = 0;
        for (int index = 0; index < frames; ++index) {
            const double start = emscripten_get_now();
            // Inside the timed span: keep counts towards both the logic time and the frame time.
            battlemoments::keep(*moment, index);
            headless.step();
            const double stepped = emscripten_get_now();
            const engine::FrameStats stats = headless.drawFrame();
            // The wait comes before the clock is read, so a sample covers finishing the drawing
            // and not just submitting it.
            backend->waitForFrame();
            frameMs.push_back(emscripten_get_now() - start);
            logicMs += stepped - start;
            pixels += stats.pixels;
            quads += stats.quads;
            mostCalls = std::max(mostCalls, stats.drawCalls);
        }
        battletest::clearGame();
        const double count = frames;
        const double median = battlemoments::percentile(frameMs, 0.5);
        const double p95 = battlemoments::percentile(frameMs, 0.95);
        const double worst = battlemoments::percentile(frameMs, 1.0);
        // Mean per frame: 600 frames that each fill twice kScreenPixels give 2.00.
        const double screens = pixels / count / battlemoments::kScreenPixels;
        char line[512];
        std::snprintf(line, sizeof line, "%-14s %6d %8.2f %8.2f %8.2f %8.2f %6d %7.0f %7.2f",
                      moment->name, frames, median, p95, worst, logicMs / count, mostCalls,
                      quads / count, screens);
        std::puts(line);
        // The buffer is reused once the table row is printed. The name goes in unescaped, so it
        // must be valid inside a JSON string.
        std::snprintf(line, sizeof line,
                      "%s{\"moment\": \"%s\", \"frames\": %d, \"median\": %.3f, \"p95\": %.3f, "
                      "\"worst\": %.3f, \"logic\": %.3f, \"calls\": %d, \"quads\": %.0f, "
                      "\"screens\": %.3f}",
                      comma, moment->name, frames, median, p95, worst, logicMs / count, mostCalls,
                      quads / count, screens);
        json += line;
        // Empty until the first entry is written, so the separator only ever stands between two
        // entries.
        comma = ", ";
    }
    json += "]}";
    reportFrames(json.c_str());
    return 0;
}
