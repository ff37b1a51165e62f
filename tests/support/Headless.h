#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/core/EngineContext.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class Application;
class Node;
class Scene;
}  // namespace engine

namespace harness {

// Steps the engine's loop until `done` holds, and says whether it did. For what finishes on
// another thread (a transfer, the sound device): each step also gives that thread a moment. The
// cap, some 20 s of such moments by default, is far beyond any healthy wait, so a slow machine
// never fails a test that would pass.
inline constexpr int kGenerousSteps = 10000;
bool stepUntil(const std::function<bool()>& done, int maxSteps = kGenerousSteps);
// The same wait without stepping, for a condition the loop must not touch meanwhile (replies
// that are ready but not yet delivered).
bool waitUntil(const std::function<bool()>& done, int maxWaits = kGenerousSteps);

struct LogLine {
    engine::LogLevel level;
    std::string tag;
    std::string text;
};

// The engine, booted headless for one test or benchmark: a software renderer drawing into
// memory (or none), the design resolution set, log lines captured, the asset folder of
// AEROLANCE_ASSETS on the search path. Time moves only when told, in steps of exactly 1/60 s,
// and nothing is drawn unless a frame is asked for. Destroying it tears everything down (scene,
// timers, actions, listeners, pool, caches), so tests do not leak into each other.
class Headless {
public:
    struct Options {
        engine::Size designSize{480.0f, 800.0f};
        int outputWidth = 480;
        int outputHeight = 800;
        bool withRenderer = true;  // Off for pure logic (benchmarks); frames cannot be drawn.
    };

    Headless();
    explicit Headless(const Options& options);
    ~Headless();
    // The engine's one shutdown, before the fixture's own clean-up; the destructor's is then done.
    void shutdown();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    // ---- Running
    // Makes the scene the running one at once, keeping what it set up while it was built.
    // Whatever ran before exits and is cleaned up first; queued input is dropped.
    engine::Scene* run(engine::Scene* scene);
    // Puts a node (a layer, say) into a fresh scene and runs that.
    engine::Scene* runInScene(engine::Node* node);
    // The host's launch: calls applicationDidFinishLaunching and returns its answer.
    bool launch(engine::Application& application);
    // Logic steps of exactly 1/60 s (input, tasks, updates, timers, actions, pool).
    void step(int steps = 1);
    // As many whole steps as the seconds cover, rounded to the nearest.
    void advance(float seconds);
    [[nodiscard]] engine::Scene* scene() const;

    // ---- Input, in design points. Each event is queued and then delivered by one step.
    void touchDown(engine::Vec2 point, int id = 0);
    void touchMove(engine::Vec2 point, int id = 0);
    void touchUp(engine::Vec2 point, int id = 0);
    void touchCancel(engine::Vec2 point, int id = 0);
    // Down and up at one point (two steps).
    void tap(engine::Vec2 point, int id = 0);
    // Down at the first point, a move to each next one, up at the last (a step each).
    void drag(const std::vector<engine::Vec2>& path, int id = 0);
    void pressKey(engine::KeyCode key);
    void releaseKey(engine::KeyCode key);

    // ---- Finding, over the running scene's tree (the scene included), depth first in child
    // order. Null or empty when nothing matches.
    using Predicate = std::function<bool(const engine::Node&)>;
    [[nodiscard]] engine::Node* find(const Predicate& predicate) const;
    [[nodiscard]] std::vector<engine::Node*> findAll(const Predicate& predicate) const;
    [[nodiscard]] engine::Node* findByTag(int tag) const;
    [[nodiscard]] engine::Node* findByName(const std::string& name) const;
    template <class T>
    [[nodiscard]] T* findFirst() const {
        return dynamic_cast<T*>(find(isA<T>));
    }
    template <class T>
    [[nodiscard]] std::vector<T*> findAllOf() const {
        std::vector<T*> found;
        for (engine::Node* node : findAll(isA<T>)) {
            found.push_back(dynamic_cast<T*>(node));
        }
        return found;
    }

    // ---- Frames (need the renderer)
    // Draws the running scene now and returns the frame's figures.
    const engine::FrameStats& drawFrame();
    // Draws the running scene now and saves it as PNG. False (with a log line) on failure.
    bool captureFrame(const std::string& pngPath);
    [[nodiscard]] engine::RenderBackend* renderBackend() const;

    // ---- Log lines written since boot (or the last clearLog)
    [[nodiscard]] const std::vector<LogLine>& logLines() const { return logLines_; }
    // How many lines contain the text (in the tag or the line).
    [[nodiscard]] std::size_t countLogLines(const std::string& text) const;
    void clearLog() { logLines_.clear(); }

private:
    template <class T>
    static bool isA(const engine::Node& node) {
        return dynamic_cast<const T*>(&node) != nullptr;
    }

    std::vector<LogLine> logLines_;
    engine::LogSink previousSink_;
    std::vector<std::string> previousSearchPaths_;
    std::unique_ptr<engine::EngineContext> engine_;
};

}  // namespace harness
