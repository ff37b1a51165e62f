#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

// What one host frame did: the steps it ran and whether it drew. A drawn frame shows the state
// after `lastStep`.
struct FrameReport {
    int steps = 0;
    std::uint64_t lastStep = 0;  // The step count after the frame (unchanged if none ran).
    bool drew = false;
};

// The host's turn before each step of a frame, with the number that step will have (the first
// step is 1). It queues the input due at that step. Returning true ends the frame after that
// step and draws it, so a frame the host keeps shows exactly that step.
using BeforeStep = std::function<bool(std::uint64_t step)>;

// Owns the running scene, the frame loop and the render backend, and drives the runtime's
// scheduler and action manager and the event dispatcher. Main thread only.
//
// One logic step, in order: a pending scene replacement takes effect; queued input events are
// dispatched; main-loop tasks run; then, unless paused, per-step updates, timers and actions run
// with dt = kStepSeconds exactly. Drawing visits the running scene into the backend. The
// autorelease pool is drained after every step and every drawn frame.
class Director {
public:
    static Director& instance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The host hands in the backend (null drops it); the texture cache makes textures with it.
    void setRenderBackend(std::unique_ptr<RenderBackend> backend);
    [[nodiscard]] RenderBackend* renderBackend() const { return backend_.get(); }

    // The design area in points (the backend letterboxes it onto the output).
    void setDesignResolution(float width, float height);
    [[nodiscard]] Size designSize() const;
    // How often the host should present a frame. Logic always runs 60 steps per game second.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    [[nodiscard]] double animationInterval() const { return animationInterval_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    [[nodiscard]] bool isDisplayStats() const { return displayStats_; }

    // The first scene becomes the running scene at once; a later call acts as replaceScene.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next step: the old scene exits and is cleaned up, the
    // new one enters. The last call before that step wins.
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* runningScene() const { return runningScene_; }
    // Hosts and tests: the scene runs at once (the running one exits and is cleaned up first)
    // instead of at the next step.
    void runSceneNow(Scene* scene);

    // Stops updates, timers and actions; input, main-loop tasks and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Slow motion without a bigger or smaller step: game time (updates, timers, actions) runs on
    // `percent` of the steps, 1 to 100, spread evenly by an integer tally (at 70, seven steps of
    // every ten), so the same steps run every time and a replay holds. Input, main-loop tasks
    // and drawing run on every step. 100 (every step) after a purge.
    void setGameSpeed(int percent);
    [[nodiscard]] int gameSpeed() const { return speedPercent_; }
    // The app went to the background: nothing runs or draws until startAnimation, and the time
    // spent stopped is not caught up.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    [[nodiscard]] bool isAnimating() const { return animating_; }
    // Asks the host's loop to stop.
    void end() { ending_ = true; }
    [[nodiscard]] bool isEnding() const { return ending_; }

    // A service that needs a turn on the main loop (replies of background work). Tasks run in
    // the input phase of every step, in order of registration, also while paused.
    int addMainLoopTask(std::function<void()> task);
    void removeMainLoopTask(int id);

    // The host's frame: adds real time, runs the whole steps it covers (at most
    // kMaxStepsPerFrame, dropping the rest of a stall), then draws once if a step ran. Time
    // left by a frame that `beforeStep` ended early is run by the next frames.
    FrameReport mainLoop(double realSecondsSinceLastCall, const BeforeStep& beforeStep = {});
    // Exactly one logic step, without drawing (headless runs, tests). Nothing while stopped.
    void step();
    // Draws the running scene (also while paused).
    void drawFrame();

    // Ends the scene graph cleanly: scenes exit and go, every timer, action, listener and queued
    // event is dropped, the pool is drained, the loop state is reset. Caches, the backend,
    // the design size and main-loop tasks stay with their owners.
    void purge();

    [[nodiscard]] Scheduler& scheduler();
    [[nodiscard]] ActionManager& actionManager();
    [[nodiscard]] EventDispatcher& eventDispatcher();
    // Of the last drawn frame.
    [[nodiscard]] const FrameStats& frameStats() const { return frameStats_; }
    // Logic steps and drawn frames since the last purge.
    [[nodiscard]] std::uint64_t totalSteps() const { return totalSteps_; }
    [[nodiscard]] std::uint64_t totalFrames() const { return totalFrames_; }

private:
    struct Task {
        int id;
        std::function<void()> run;
        bool removed;
    };

    Director();
    ~Director();
    void applyPendingScene();
    void setRunningScene(Scene* scene);
    void runMainLoopTasks();
    void sweepTasks();
    // Whether this step runs game time, at the set speed.
    bool takesGameStep();

    static constexpr int kFullSpeed = 100;

    std::unique_ptr<RenderBackend> backend_;
    RenderQueue queue_;              // Kept between frames for its capacity.
    Scene* runningScene_ = nullptr;  // Retained.
    Scene* nextScene_ = nullptr;     // Retained.
    std::vector<Task> tasks_;
    int nextTaskId_ = 1;
    bool runningTasks_ = false;
    double animationInterval_ = 1.0 / 60.0;
    double accumulated_ = 0.0;
    FrameStats frameStats_;
    std::uint64_t totalSteps_ = 0;
    std::uint64_t totalFrames_ = 0;
    bool displayStats_ = false;
    bool paused_ = false;
    int speedPercent_ = kFullSpeed;
    int speedTally_ = 0;
    bool animating_ = true;
    bool ending_ = false;
};

}  // namespace engine
