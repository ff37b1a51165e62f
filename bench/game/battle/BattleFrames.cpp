// Battle frames as a player gets them: the real battle in a window (OpenGL where the machine has
// it, e.g. Mesa's llvmpipe under Xvfb) or on the software renderer, at its busiest moments.
// Each frame is one logic step and one drawing, waited for to the last pixel; the program prints
// the median, 95th percentile and worst frame, the CPU time a frame costs the whole process (the
// driver's threads included: on a shared machine steadier than the wall clock), the largest
// number of draw calls, the quads, and the pixels they cover in screens of 480 x 800. Under each
// moment it lists its three dearest frames by index with what they did: the logic's time and
// heap allocations, the drawing's (the driver's allocations count too: a shader compiled on
// first use shows there), the calls, quads and pixels, the textures made in the frame, and the
// time the process's threads ran and waited ready for a core (a frame whose rasteriser threads
// took turns on one core shows as much waiting as running). With --capture-dir it saves the
// last frame as MOMENT-RENDERER.png and, replaying the moment from its fixed seed, the worst as
// MOMENT-RENDERER-worst.png.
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
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/game/battle/AllocationCounter.h"
#include "bench/game/battle/BattleMoments.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/render_sdl/SdlRenderBackend.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/support/Headless.h"

namespace {

constexpr int kDefaultFrames = 600;
constexpr int kMaxFrames = 36000;
constexpr std::size_t kWorstShown = 3;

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

double msBetween(std::chrono::steady_clock::time_point from,
                 std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Stands between the texture cache and the renderer to count the textures a frame makes (a
// sheet loaded, a label's new text) and the time their creation and upload take.
class TextureWatch final : public engine::RenderBackend {
public:
    TextureWatch() : renderer_(*engine::Director::instance().renderBackend()) {
        engine::TextureCache::instance().setBackend(this);
    }
    ~TextureWatch() override { engine::TextureCache::instance().setBackend(&renderer_); }
    TextureWatch(const TextureWatch&) = delete;
    TextureWatch& operator=(const TextureWatch&) = delete;

    engine::Texture* createTexture(int width, int height, const std::uint8_t* rgba,
                                   int pitchBytes) override {
        const auto start = std::chrono::steady_clock::now();
        engine::Texture* texture = renderer_.createTexture(width, height, rgba, pitchBytes);
        ms_ += msBetween(start, std::chrono::steady_clock::now());
        ++made_;
        return texture;
    }
    void setDesignSize(engine::Size designSize) override { renderer_.setDesignSize(designSize); }
    void outputResized(int pixelsWide, int pixelsHigh) override {
        renderer_.outputResized(pixelsWide, pixelsHigh);
    }
    [[nodiscard]] const engine::Viewport& viewport() const override { return renderer_.viewport(); }
    void drawFrame(const engine::RenderQueue& queue) override { renderer_.drawFrame(queue); }
    [[nodiscard]] const engine::FrameStats& lastFrameStats() const override {
        return renderer_.lastFrameStats();
    }
    bool captureFrame(const std::string& pngPath) override {
        return renderer_.captureFrame(pngPath);
    }

    // The textures made since the last call, and the milliseconds they took.
    std::pair<int, double> take() { return {std::exchange(made_, 0), std::exchange(ms_, 0.0)}; }

protected:
    [[nodiscard]] float designHeight() const override {
        return engine::Director::instance().designSize().height;
    }

private:
    engine::RenderBackend& renderer_;
    int made_ = 0;
    double ms_ = 0.0;
};

// The process's threads, the driver's among them: their time on a core and their time ready
// but waiting for one (Linux's schedstat; zeros where there is none).
struct ThreadTime {
    double ranMs = 0.0;
    double waitedMs = 0.0;
};

ThreadTime threadTime() {
    ThreadTime total;
    // A running thread's schedstat lags by up to a scheduler tick: this thread's own time comes
    // from its clock instead (the others sleep between frames, which brings theirs up to date).
    const std::string self = std::to_string(gettid());
    timespec own{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own);
    total.ranMs = own.tv_sec * 1000.0 + own.tv_nsec / 1.0e6;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ranNs = 0.0;
        double waitedNs = 0.0;
        if (schedstat >> ranNs >> waitedNs) {
            total.ranMs += task.path().filename() == self ? 0.0 : ranNs / 1.0e6;
            total.waitedMs += waitedNs / 1.0e6;
        }
    }
    return total;
}

// What one measured frame cost and did.
struct Frame {
    double ms = 0.0;
    double logicMs = 0.0;
    engine::FrameStats stats;
    int texturesMade = 0;
    double textureMs = 0.0;
    // operator new calls: the logic's (new nodes, growing lists) and the drawing's (the driver's
    // own, such as its shader compiler's).
    long logicAllocations = 0;
    long drawingAllocations = 0;
    ThreadTime threads;
};

// The most expensive frames, dearest first.
std::vector<std::size_t> worstFrames(const std::vector<Frame>& frames, std::size_t count) {
    std::vector<std::size_t> order(frames.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    count = std::min(count, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count),
                      order.end(),
                      [&](std::size_t a, std::size_t b) { return frames[a].ms > frames[b].ms; });
    order.resize(count);
    return order;
}

void printSummary(const battlemoments::Moment& moment, const std::string& renderer,
                  const std::vector<Frame>& frames, double cpuMs) {
    std::vector<double> frameMs;
    double logicMs = 0.0;
    double pixels = 0.0;
    int quads = 0;
    int mostDrawCalls = 0;
    for (const Frame& frame : frames) {
        frameMs.push_back(frame.ms);
        logicMs += frame.logicMs;
        pixels += frame.stats.pixels;
        quads += frame.stats.quads;
        mostDrawCalls = std::max(mostDrawCalls, frame.stats.drawCalls);
    }
    const auto count = static_cast<double>(frames.size());
    std::printf("%-14s %-13s %6zu %8.2f %8.2f %8.2f %8.2f %8.2f %6d %7.0f %7.2f\n", moment.name,
                renderer.c_str(), frames.size(), battlemoments::percentile(frameMs, 0.5),
                battlemoments::percentile(frameMs, 0.95), battlemoments::percentile(frameMs, 1.0),
                cpuMs, logicMs / count, mostDrawCalls, quads / count,
                pixels / count / battlemoments::kScreenPixels);
}

void printWorst(const std::vector<Frame>& frames, const std::vector<std::size_t>& worst) {
    for (std::size_t index : worst) {
        const Frame& frame = frames[index];
        std::printf(
            "  frame %5zu %8.2f ms: logic %.2f (%ld allocations), drawing %.2f (%ld); "
            "%d calls, %d quads, %.2f screens; %d textures made (%.2f ms); threads ran %.2f ms "
            "and waited %.2f for a core\n",
            index, frame.ms, frame.logicMs, frame.logicAllocations, frame.ms - frame.logicMs,
            frame.drawingAllocations, frame.stats.drawCalls, frame.stats.quads,
            frame.stats.pixels / battlemoments::kScreenPixels, frame.texturesMade, frame.textureMs,
            frame.threads.ranMs, frame.threads.waitedMs);
    }
}

void capture(const Screen& screen, const std::string& path) {
    if (!screen.capture(path)) {
        std::fprintf(stderr, "cannot save %s\n", path.c_str());
    }
}

bool runMoment(const battlemoments::Moment& moment, Renderer renderer, int frameCount,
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

    // A player's run has drawn every frame before this moment; without one drawn here, the
    // first measured frame would also pay for the driver's compiling its shaders on first use
    // in this new window (some 15 ms on llvmpipe), which a player's run pays once at start-up.
    headless.drawFrame();
    screen.finishFrame();

    std::vector<Frame> frames(static_cast<std::size_t>(frameCount));
    {
        TextureWatch textures;
        const double cpuAtStart = processCpuMs();
        for (int index = 0; index < frameCount; ++index) {
            Frame& frame = frames[static_cast<std::size_t>(index)];
            const ThreadTime threadsBefore = threadTime();
            // What keeps the moment going (a wave sent, a boss let in) is the frame's logic.
            allocationcounter::start();
            const auto start = std::chrono::steady_clock::now();
            battlemoments::keep(moment, index);
            headless.step();
            const auto stepped = std::chrono::steady_clock::now();
            frame.logicAllocations = allocationcounter::stop();
            allocationcounter::start();
            frame.stats = headless.drawFrame();
            screen.finishFrame();
            const auto end = std::chrono::steady_clock::now();
            frame.drawingAllocations = allocationcounter::stop();
            frame.ms = msBetween(start, end);
            frame.logicMs = msBetween(start, stepped);
            std::tie(frame.texturesMade, frame.textureMs) = textures.take();
            const ThreadTime threadsAfter = threadTime();
            frame.threads = {threadsAfter.ranMs - threadsBefore.ranMs,
                             threadsAfter.waitedMs - threadsBefore.waitedMs};
        }
        printSummary(moment, screen.name(), frames, (processCpuMs() - cpuAtStart) / frameCount);
    }
    const std::vector<std::size_t> worst = worstFrames(frames, kWorstShown);
    printWorst(frames, worst);

    if (!captureDir.empty()) {
        const std::string path = captureDir + "/" + moment.name + "-" + screen.name();
        capture(screen, path + ".png");
        // The battle replays exactly (a fixed seed, fixed steps): step a fresh one to the worst.
        battletest::clearGame();
        if (battlemoments::enter(headless, moment)) {
            for (std::size_t index = 0; index <= worst.front(); ++index) {
                battlemoments::keep(moment, static_cast<int>(index));
                headless.step();
            }
            capture(screen, path + "-worst.png");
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
    std::printf("%-14s %-13s %6s %8s %8s %8s %8s %8s %6s %7s %7s\n", "moment", "renderer", "frames",
                "median", "p95", "worst", "cpu", "logic", "calls", "quads", "screens");
    bool allRan = true;
    for (const battlemoments::Moment* moment : chosen) {
        allRan = runMoment(*moment, renderer, frames, captureDir) && allRan;
    }
    return allRan ? 0 : 1;
}
