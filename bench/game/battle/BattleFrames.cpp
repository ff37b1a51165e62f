// Battle frames as a player gets them: the real battle in a window (OpenGL where the machine has
// it, e.g. Mesa's llvmpipe under Xvfb) or on the software renderer, at its busiest moments.
// Each frame is one logic step and one drawing, waited for to the last pixel; the program prints
// the median, 95th percentile and worst frame, the CPU time a frame costs the whole process (the
// driver's threads included: on a shared machine steadier than the wall clock), the largest
// number of draw calls, the quads, and the pixels they cover in screens of 480 x 800.
//
//   battle_frames [--renderer gl|sdl-gl|software] [--frames N] [--moment NAME]...
//                 [--capture-dir DIR]
//
// gl is the engine's own OpenGL path, as the desktop game draws; sdl-gl is SDL_Renderer's OpenGL
// renderer, the fallback, for comparison.
//
// scripts/bench-battle runs it under Xvfb, pinned to two cores and not.

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/battle/BattleMoments.h"
#include "engine/core/Director.h"
#include "engine/render/SdlRenderBackend.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/support/Headless.h"

namespace {

constexpr int kDefaultFrames = 600;
constexpr int kMaxFrames = 36000;
constexpr double kScreenPixels = 480.0 * 800.0;

enum class Renderer { Gl, SdlGl, Software };

// The renderer of one run: a window's (with vsync off) or the software one into memory.
class Screen {
public:
    explicit Screen(Renderer renderer) {
        if (renderer == Renderer::Software) {
            headless_ = std::make_unique<harness::Headless>();
            ready_ = headless_->renderBackend() != nullptr;
            name_ = "software";
            return;
        }
        harness::Headless::Options options;
        options.withRenderer = false;
        headless_ = std::make_unique<harness::Headless>(options);
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "no video: %s\n", SDL_GetError());
            return;
        }
        const bool direct = renderer == Renderer::Gl;
        window_ = SDL_CreateWindow("battle_frames", 0, 0, 480, 800,
                                   SDL_WINDOW_SHOWN | (direct ? SDL_WINDOW_OPENGL : 0));
        auto backend = window_ != nullptr
                           ? engine::SdlRenderBackend::createForWindow(
                                 window_, direct ? engine::SdlRenderBackend::Path::Direct
                                                 : engine::SdlRenderBackend::Path::SdlRenderer)
                           : nullptr;
        if (!backend || backend->isSoftware() || (backend->sdlRenderer() == nullptr) != direct) {
            std::fprintf(stderr, "no such accelerated renderer here (run under xvfb-run)\n");
            return;
        }
        name_ = backend->rendererName();
        backend_ = backend.get();
        engine::Director::instance().setRenderBackend(std::move(backend));
        ready_ = true;
    }
    ~Screen() {
        headless_.reset();
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] harness::Headless& headless() const { return *headless_; }

    // The driver draws behind the calls; one pixel read back waits for the whole frame.
    void finishFrame() const {
        if (backend_ != nullptr) {
            backend_->waitForFrame();
        }
    }
    bool capture(const std::string& path) const {
        if (backend_ != nullptr) {
            backend_->setRetainFrames(true);
        }
        return headless_->captureFrame(path);
    }

private:
    std::unique_ptr<harness::Headless> headless_;
    SDL_Window* window_ = nullptr;
    engine::SdlRenderBackend* backend_ = nullptr;
    std::string name_ = "none";
    bool ready_ = false;
};

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

bool runMoment(const battlemoments::Moment& moment, Renderer renderer, int frames,
               const std::string& captureDir) {
    Screen screen(renderer);
    if (!screen.ready()) {
        return false;
    }
    harness::Headless& headless = screen.headless();
    if (!battlemoments::enter(headless, moment)) {
        battletest::clearGame();
        return false;
    }

    std::vector<double> frameMs;
    double logicMs = 0.0;
    double pixels = 0.0;
    int quads = 0;
    int mostDrawCalls = 0;
    const double cpuAtStart = processCpuMs();
    for (int frame = 0; frame < frames; ++frame) {
        battlemoments::keep(moment, frame);
        const auto start = std::chrono::steady_clock::now();
        headless.step();
        const auto stepped = std::chrono::steady_clock::now();
        const engine::FrameStats stats = headless.drawFrame();
        screen.finishFrame();
        const auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        logicMs += std::chrono::duration<double, std::milli>(stepped - start).count();
        pixels += stats.pixels;
        quads += stats.quads;
        mostDrawCalls = std::max(mostDrawCalls, stats.drawCalls);
    }
    const double cpuMs = (processCpuMs() - cpuAtStart) / frames;
    std::printf("%-14s %-10s %6d %8.2f %8.2f %8.2f %8.2f %8.2f %6d %7d %7.2f\n", moment.name,
                screen.name().c_str(), frames, percentile(frameMs, 0.5), percentile(frameMs, 0.95),
                percentile(frameMs, 1.0), cpuMs, logicMs / frames, mostDrawCalls, quads / frames,
                pixels / frames / kScreenPixels);
    if (!captureDir.empty()) {
        const std::string path = captureDir + "/" + moment.name + "-" + screen.name() + ".png";
        if (!screen.capture(path)) {
            std::fprintf(stderr, "cannot save %s\n", path.c_str());
        }
    }
    battletest::clearGame();
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: battle_frames [--renderer gl|sdl-gl|software] [--frames N]"
                 " [--moment NAME]..."
                 " [--capture-dir DIR]\nmoments:\n");
    for (const battlemoments::Moment& moment : battlemoments::all()) {
        std::fprintf(stderr, "  %-14s %s\n", moment.name, moment.what);
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Renderer renderer = Renderer::Gl;
    int frames = kDefaultFrames;
    std::string captureDir;
    std::vector<const battlemoments::Moment*> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (flag == "--renderer" && value != nullptr && std::strcmp(value, "gl") == 0) {
            renderer = Renderer::Gl;
        } else if (flag == "--renderer" && value != nullptr && std::strcmp(value, "sdl-gl") == 0) {
            renderer = Renderer::SdlGl;
        } else if (flag == "--renderer" && value != nullptr &&
                   std::strcmp(value, "software") == 0) {
            renderer = Renderer::Software;
        } else if (flag == "--frames" && value != nullptr) {
            frames = std::atoi(value);
            if (frames < 1 || frames > kMaxFrames) {
                return usage();
            }
        } else if (flag == "--moment" && value != nullptr) {
            const battlemoments::Moment* found = battlemoments::find(value);
            if (found == nullptr) {
                return usage();
            }
            chosen.push_back(found);
        } else if (flag == "--capture-dir" && value != nullptr) {
            captureDir = value;
        } else {
            return usage();
        }
        ++i;
    }
    if (chosen.empty()) {
        for (const battlemoments::Moment& moment : battlemoments::all()) {
            chosen.push_back(&moment);
        }
    }
    std::printf("%-14s %-10s %6s %8s %8s %8s %8s %8s %6s %7s %7s\n", "moment", "renderer", "frames",
                "median", "p95", "worst", "cpu", "logic", "calls", "quads", "screens");
    bool allRan = true;
    for (const battlemoments::Moment* moment : chosen) {
        allRan = runMoment(*moment, renderer, frames, captureDir) && allRan;
    }
    return allRan ? 0 : 1;
}
