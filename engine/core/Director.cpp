/*
 * Turns uneven host time into whole logic steps and draws once per host frame in which a step ran.
 * mainLoop banks real time and spends it through step, which swaps scenes, delivers input, runs
 * tasks and then advances game time. Both scene slots hold a retained reference, so code that
 * empties one must release that reference or pass it on.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <utility>

#include "engine/asset/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/FixedStep.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Host frames arrive with a little jitter around the step; this much early still counts.
constexpr double kStepSlackSeconds = 0.0005;
constexpr std::uint64_t kStatsEveryFrames = 60;
}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still find their managers.
    static Director* director = new Director();
    return *director;
}

Director::Director() = default;

Director::~Director() = default;

void Director::setRenderBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = std::move(backend);
    TextureCache::instance().setBackend(backend_.get());
    if (backend_) {
        // A new backend has not heard of a design size set earlier; setDesignResolution covers the
        // opposite order.
        backend_->setDesignSize(designSize());
    }
}

void Director::setDesignResolution(float width, float height) {
    Runtime::instance().setDesignSize({width, height});
    if (backend_) {
        backend_->setDesignSize(designSize());
    }
}

Size Director::designSize() const {
    return Runtime::instance().designSize();
}

Scheduler& Director::scheduler() {
    return Runtime::instance().scheduler();
}

ActionManager& Director::actionManager() {
    return Runtime::instance().actionManager();
}

EventDispatcher& Director::eventDispatcher() {
    return EventDispatcher::instance();
}

// Neither retains nor releases: the caller brings the reference for the new scene and settles the
// old one. The dispatcher does not retain its root, so both pointers must change together.
void Director::setRunningScene(Scene* scene) {
    runningScene_ = scene;
    EventDispatcher::instance().setSceneRoot(scene);
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_ != nullptr || nextScene_ != nullptr) {
        replaceScene(scene);
        return;
    }
    if (scene == nullptr) {
        log(LogLevel::Warning, "Director", "runWithScene: no scene");
        return;
    }
    scene->retain();
    setRunningScene(scene);
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log(LogLevel::Warning, "Director", "replaceScene: no scene");
        return;
    }
    // Retained before the pending scene is released, since both may be the same object and that
    // release could be its last.
    scene->retain();
    if (nextScene_ != nullptr) {
        nextScene_->release();
    }
    nextScene_ = scene;
}

void Director::runSceneNow(Scene* scene) {
    replaceScene(scene);
    applyPendingScene();
}

void Director::applyPendingScene() {
    if (nextScene_ == nullptr) {
        return;
    }
    // The slot is emptied first, so a replaceScene called from onExit or onEnter below waits for
    // the next step.
    Scene* next = std::exchange(nextScene_, nullptr);
    // A scene replaced by itself neither exits nor enters; only the extra reference from
    // replaceScene is dropped.
    if (next == runningScene_) {
        next->release();
        return;
    }
    if (Scene* old = std::exchange(runningScene_, nullptr)) {
        setRunningScene(nullptr);
        old->onExit();
        old->cleanup();
        old->release();
    }
    setRunningScene(next);
    next->onEnter();
}

void Director::startAnimation() {
    if (!animating_) {
        animating_ = true;
        accumulated_ = 0.0;
    }
}

int Director::addMainLoopTask(std::function<void()> task) {
    const int id = nextTaskId_++;
    tasks_.push_back({id, std::move(task), false});
    return id;
}

void Director::removeMainLoopTask(int id) {
    for (Task& task : tasks_) {
        if (task.id == id) {
            // Only marked here, because erasing during runMainLoopTasks would shift the indices it
            // walks by.
            task.removed = true;
        }
    }
    if (!runningTasks_) {
        sweepTasks();
    }
}

void Director::sweepTasks() {
    tasks_.erase(
        std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& task) { return task.removed; }),
        tasks_.end());
}

void Director::runMainLoopTasks() {
    runningTasks_ = true;
    // Tasks added during this walk get their first turn in the next step.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tasks_[i].removed) {
            // A copy: the task may add tasks, which can move the list.
            const std::function<void()> run = tasks_[i].run;
            run();
        }
    }
    runningTasks_ = false;
    sweepTasks();
}

FrameReport Director::mainLoop(double realSecondsSinceLastCall, const BeforeStep& beforeStep) {
    FrameReport report;
    report.lastStep = totalSteps_;
    if (!animating_ || ending_) {
        return report;
    }
    accumulated_ += std::max(realSecondsSinceLastCall, 0.0);
    bool endedEarly = false;
    // With the slack, 0.0162 s already runs a step and leaves about -0.0005 s, a debt the next
    // frames pay back, so the average rate holds.
    while (accumulated_ >= kStepSeconds - kStepSlackSeconds && report.steps < kMaxStepsPerFrame &&
           animating_ && !ending_) {
        // Asked before the step, so input queued here is delivered within it.
        endedEarly = beforeStep && beforeStep(totalSteps_ + 1);
        step();
        accumulated_ -= kStepSeconds;
        ++report.steps;
        if (endedEarly) {
            break;
        }
    }
    // After a 0.2 s stall, five steps use about 0.083 s and the remaining 0.117 s is dropped. A
    // remainder shorter than a step is kept.
    if (!endedEarly && accumulated_ >= kStepSeconds) {
        accumulated_ = 0.0;
    }
    report.lastStep = totalSteps_;
    if (report.steps > 0 && animating_) {
        drawFrame();
        report.drew = backend_ != nullptr;
    }
    return report;
}

void Director::step() {
    if (!animating_) {
        return;
    }
    applyPendingScene();
    eventDispatcher().dispatchQueuedEvents();
    runMainLoopTasks();
    // The tally is not touched while paused, so the slow-motion pattern resumes where it stopped.
    if (!paused_ && takesGameStep()) {
        scheduler().update(kStepSeconds);
        actionManager().update(kStepSeconds);
    }
    ++totalSteps_;
    AutoreleasePool::instance().drain();
}

void Director::setGameSpeed(int percent) {
    speedPercent_ = std::clamp(percent, 1, kFullSpeed);
    speedTally_ = 0;
}

bool Director::takesGameStep() {
    // At 70 the tally goes 70 (skip), 140 (run, 40 left), 110 (run, 10 left), 80 (skip), and is
    // back at 0 after ten steps, seven of them run.
    speedTally_ += speedPercent_;
    if (speedTally_ < kFullSpeed) {
        return false;
    }
    speedTally_ -= kFullSpeed;
    return true;
}

void Director::drawFrame() {
    if (backend_) {
        queue_.clear();
        if (runningScene_ != nullptr) {
            runningScene_->visit(queue_, AffineTransform::identity());
        }
        backend_->drawFrame(queue_);
        frameStats_ = backend_->lastFrameStats();
        ++totalFrames_;
        if (displayStats_ && totalFrames_ % kStatsEveryFrames == 0) {
            log(LogLevel::Info, "Director", "frame %llu: %d draw calls, %d quads",
                static_cast<unsigned long long>(totalFrames_), frameStats_.drawCalls,
                frameStats_.quads);
        }
    }
    // Drained even without a backend.
    AutoreleasePool::instance().drain();
}

void Director::purge() {
    // The pending scene never entered, so it is released without onExit or cleanup.
    if (nextScene_ != nullptr) {
        std::exchange(nextScene_, nullptr)->release();
    }
    if (Scene* old = std::exchange(runningScene_, nullptr)) {
        setRunningScene(nullptr);
        old->onExit();
        old->cleanup();
        old->release();
    }
    // Cleared after the scene has exited, so whatever its exit hooks schedule or queue goes too.
    scheduler().unscheduleAll();
    actionManager().removeAllActions();
    eventDispatcher().removeAllEventListeners();
    eventDispatcher().clearQueuedEvents();
    AutoreleasePool::instance().drain();
    queue_.clear();
    accumulated_ = 0.0;
    frameStats_ = {};
    // The next step is number 1 again for beforeStep.
    totalSteps_ = 0;
    totalFrames_ = 0;
    paused_ = false;
    speedPercent_ = kFullSpeed;
    speedTally_ = 0;
    animating_ = true;
    ending_ = false;
}

}  // namespace engine
