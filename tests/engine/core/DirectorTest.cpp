/*
 * Drives the Director through the headless harness and checks what a step runs, in which order,
 * and what pausing, slowing, stopping, replacing and purging do to it. Most tests put a ProbeNode
 * in a running scene, let steps pass and read the counts its callbacks left in a Probe. Some go
 * through headless.step and headless.tap, which run whole steps; others call Director::mainLoop
 * with seconds, where the time left over carries into the next call. The Director is one shared
 * instance, so tasks that a test adds are removed again before its locals go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/FixedStep.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

namespace engine {
namespace {

using DirectorTest = harness::HeadlessTest;

// A node that notes its updates, timer firings, action steps and touches.
struct Probe {
    // The first three each grow by one for every step in which the node's logic runs, so tests can
    // compare them directly with a number of steps.
    int updates = 0;
    int timers = 0;
    int actionSteps = 0;
    int touches = 0;
};

// Holds only a pointer to the counts, so they can be read after the node is gone. The pointer must
// be set before the first update, which uses it unchecked.
class ProbeNode : public Layer {
public:
    Probe* probe = nullptr;
    void update(float) override { ++probe->updates; }
};

// Hooks one node to every source the tests count. The callbacks refer to the caller's Probe, which
// must therefore outlive the steps the node runs in.
ProbeNode* addProbe(Scene* scene, Probe& probe) {
    auto* node = createAutoreleased<ProbeNode>();
    node->probe = &probe;
    scene->addChild(node);
    node->scheduleUpdate();
    // With an interval of 0 the timer fires on each step that runs logic.
    node->schedule([&probe](float) { ++probe.timers; }, 0.0f, "timer");
    // The delay lasts exactly one step, so the endless sequence reaches its callback once per
    // step: 3 steps give 3 action steps.
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(kStepSeconds), CallFunc::create([&probe] { ++probe.actionSteps; }))));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&probe](const Touch&) {
        ++probe.touches;
        // Declines the touch after counting it, so a tap adds 1, from its beginning alone.
        return false;
    };
    // Tying the listener to the node lets the node's own pause silence it, which
    // PausingANodeStopsOnlyThatNode relies on.
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    return node;
}

TEST_F(DirectorTest, AStepRunsInputThenTasksThenUpdatesThenTimersThenActions) {
    struct Ordered : Layer {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back("update"); }
    };
    std::vector<std::string> order;
    Scene* scene = headless.run(Scene::create());
    auto* node = createAutoreleased<Ordered>();
    node->order = &order;
    scene->addChild(node);
    node->scheduleUpdate();
    node->schedule([&](float) { order.push_back("timer"); }, 0.0f, "timer");
    node->runAction(CallFunc::create([&] { order.push_back("action"); }));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const Touch&) {
        order.push_back("touch");
        return false;
    };
    Director& director = Director::instance();
    director.eventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    // The only entry that belongs to the director and not to the node.
    const int task = director.addMainLoopTask([&] { order.push_back("task"); });

    // Delivers the touch and runs one step, so each of the five sources adds exactly one entry.
    headless.touchDown({10, 10});
    // The task holds a reference to a local, so it has to go before the test returns.
    director.removeMainLoopTask(task);
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "task", "update", "timer", "action"}));
}

TEST_F(DirectorTest, PausingTheDirectorStopsLogicButNotInputOrTasks) {
    Probe probe;
    Scene* scene = headless.run(Scene::create());
    addProbe(scene, probe);
    int tasks = 0;
    Director& director = Director::instance();
    const int task = director.addMainLoopTask([&] { ++tasks; });

    director.pause();
    headless.step(10);
    headless.tap({100, 100});
    // Counts never fall, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(probe.updates + probe.timers + probe.actionSteps, 0);
    EXPECT_EQ(probe.touches, 1);
    // The 10 steps plus the 2 that a tap runs.
    EXPECT_EQ(tasks, 12);

    director.resume();
    headless.step(3);
    // Exactly the 3 steps since resuming: the 12 paused ones are not made up.
    EXPECT_EQ(probe.updates, 3);
    EXPECT_EQ(probe.timers, 3);
    EXPECT_EQ(probe.actionSteps, 3);
    director.removeMainLoopTask(task);
}

TEST_F(DirectorTest, AGameSpeedRunsLogicOnThatShareOfStepsWhileInputRunsOnEvery) {
    struct Case {
        int percent;
        int steps;
        int logicSteps;
    };
    for (const Case& c : {Case{100, 30, 30}, Case{70, 30, 21}, Case{60, 10, 6}, Case{80, 10, 8}}) {
        Probe probe;
        Scene* scene = headless.run(Scene::create());
        addProbe(scene, probe);
        Director& director = Director::instance();
        director.setGameSpeed(c.percent);
        // The tap below runs the last 2 steps, so at 70 percent 28 + 2 = 30 steps must give 21
        // logic steps.
        headless.step(c.steps - 2);
        headless.tap({100, 100});
        EXPECT_EQ(probe.updates, c.logicSteps) << c.percent;
        EXPECT_EQ(probe.timers, c.logicSteps) << c.percent;
        EXPECT_EQ(probe.actionSteps, c.logicSteps) << c.percent;
        // The touch counts once at every speed, as input does not wait for a logic step.
        EXPECT_EQ(probe.touches, 1) << c.percent;
    }
    // The same steps run again from the same start: a replay meets the same game time.
    std::vector<int> first;
    std::vector<int> second;
    for (std::vector<int>* run : {&first, &second}) {
        Probe probe;
        headless.run(Scene::create());
        addProbe(headless.scene(), probe);
        Director::instance().setGameSpeed(70);
        for (int i = 0; i < 20; ++i) {
            headless.step();
            // Keeps the running count after each step, not just the total, so two runs that skip
            // different steps would not compare equal.
            run->push_back(probe.updates);
        }
    }
    EXPECT_EQ(first, second);
    // Purging must also put the speed back to 100, or it would leak into whatever runs next.
    Director::instance().purge();
    EXPECT_EQ(Director::instance().gameSpeed(), 100);
}

TEST_F(DirectorTest, PausingANodeStopsOnlyThatNode) {
    Probe pausedProbe;
    Probe otherProbe;
    Scene* scene = headless.run(Scene::create());
    Node* paused = addProbe(scene, pausedProbe);
    addProbe(scene, otherProbe);

    paused->pause();
    headless.step(4);
    headless.tap({100, 100});
    EXPECT_EQ(pausedProbe.timers + pausedProbe.actionSteps + pausedProbe.touches, 0);
    // The per-step update belongs to the node's timers and stops with them.
    EXPECT_EQ(pausedProbe.updates, 0);
    // 4 steps plus the 2 of the tap; the paused neighbour does not hold this node back.
    EXPECT_EQ(otherProbe.timers, 6);
    EXPECT_EQ(otherProbe.touches, 1);

    paused->resume();
    headless.step();
    // One step, one firing: the 6 missed while paused are gone.
    EXPECT_EQ(pausedProbe.timers, 1);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingAndDoesNotCatchUp) {
    Probe probe;
    Scene* scene = headless.run(Scene::create());
    addProbe(scene, probe);
    Director& director = Director::instance();
    int tasks = 0;
    const int task = director.addMainLoopTask([&] { ++tasks; });

    director.stopAnimation();
    // Goes straight to the dispatcher, where the touch waits until a step takes it.
    director.eventDispatcher().touchBegan(0, {100, 100});
    headless.step(5);
    // Ten seconds offered while stopped must be neither run nor saved up. If they were kept, the
    // single step's worth of time below would run more than one update.
    director.mainLoop(10.0);
    EXPECT_EQ(probe.updates + probe.touches + tasks, 0);
    EXPECT_EQ(director.totalFrames(), 0u);

    director.startAnimation();
    director.mainLoop(1.0 / 60.0);
    EXPECT_EQ(probe.updates, 1) << "the time spent stopped is not caught up";
    EXPECT_EQ(probe.touches, 1) << "input queued while stopped arrives afterwards";
    director.removeMainLoopTask(task);
}

TEST_F(DirectorTest, TheMainLoopRunsWholeStepsBoundedAndDrawsOnce) {
    Probe probe;
    addProbe(headless.run(Scene::create()), probe);
    Director& director = Director::instance();
    struct Case {
        double seconds;
        int steps;
        std::uint64_t frames;
    };
    // The rows depend on their order, as each starts with the time the one before left over. Half
    // a step runs and draws nothing, and the second half completes it. Two seconds would be 120
    // steps but are cut to kMaxStepsPerFrame; the last row then gets 1 step, which shows that no
    // excess was kept.
    const Case cases[] = {
        {1.0 / 60.0, 1, 1}, {0.5 / 60.0, 0, 0},
        {0.5 / 60.0, 1, 1},                               // Completes the half step before.
        {3.0 / 60.0, 3, 1}, {2.0, kMaxStepsPerFrame, 1},  // A stall: the rest is dropped.
        {1.0 / 60.0, 1, 1},
    };
    for (const Case& c : cases) {
        // The counters run on through all rows, so each row is judged by the difference.
        const int updatesBefore = probe.updates;
        const std::uint64_t framesBefore = director.totalFrames();
        const FrameReport report = director.mainLoop(c.seconds);
        EXPECT_EQ(probe.updates - updatesBefore, c.steps) << c.seconds << " s";
        EXPECT_EQ(director.totalFrames() - framesBefore, c.frames) << c.seconds << " s";
        EXPECT_EQ(report.steps, c.steps) << c.seconds << " s";
        EXPECT_EQ(report.drew, c.frames == 1) << c.seconds << " s";
        EXPECT_EQ(report.lastStep, director.totalSteps()) << c.seconds << " s";
    }
}

TEST_F(DirectorTest, TheHostFeedsEveryStepOfAFrameAndEndsItAtAFrameToKeep) {
    Probe probe;
    addProbe(headless.run(Scene::create()), probe);
    Director& director = Director::instance();
    // Step numbers are taken relative to this, so the test does not depend on how many steps ran
    // before it.
    const std::uint64_t start = director.totalSteps();
    std::vector<std::uint64_t> fed;
    std::vector<int> updatesAtFeed;
    // Called with the number of the step about to run. Returning true ends the frame after that
    // step, not before it: step 2 is still run and drawn.
    const BeforeStep feed = [&](std::uint64_t step) {
        fed.push_back(step - start);
        updatesAtFeed.push_back(probe.updates);
        return step - start == 2;
    };

    // Time for 4 steps, of which the feed lets 2 run.
    const FrameReport early = director.mainLoop(4.0 / 60.0, feed);
    EXPECT_EQ(fed, (std::vector<std::uint64_t>{1, 2})) << "the host is asked before each step";
    EXPECT_EQ(updatesAtFeed, (std::vector<int>{0, 1})) << "before, not after, its step";
    EXPECT_EQ(early.steps, 2);
    EXPECT_TRUE(early.drew) << "the frame ends at the step to keep and shows it";
    EXPECT_EQ(early.lastStep - start, 2u);

    // No new time is given, so these 2 steps, numbers 3 and 4, can only come from what the early
    // end left.
    const FrameReport rest = director.mainLoop(0.0, feed);
    EXPECT_EQ(rest.steps, 2) << "the time left by the early end is run next";
    EXPECT_EQ(fed.back(), 4u);
    EXPECT_EQ(director.mainLoop(0.0, feed).steps, 0);
}

TEST_F(DirectorTest, AReplacementTakesEffectAtTheStartOfTheNextStep) {
    // Shared: the harness ends the last scene after the test's locals are gone.
    using Events = std::vector<std::string>;
    struct Watched : Scene {
        std::shared_ptr<Events> events;
        std::string label;
        void onEnter() override {
            Scene::onEnter();
            events->push_back(label + " enter");
        }
        void onExit() override {
            events->push_back(label + " exit");
            Scene::onExit();
        }
    };
    auto events = std::make_shared<Events>();
    auto make = [&](const char* label) {
        auto* scene = createAutoreleased<Watched>();
        scene->events = events;
        scene->label = label;
        return scene;
    };
    Watched* first = make("first");
    headless.run(first);
    int oldTimer = 0;
    first->schedule([&](float) { ++oldTimer; }, 0.0f, "timer");
    // Watches without keeping the scene alive, so it can tell whether the replacement really freed
    // it.
    const WeakPtr<Scene> firstWatch(first);

    Watched* second = make("second");
    Director::instance().replaceScene(second);
    EXPECT_EQ(headless.scene(), first) << "nothing changes before the next step";
    // A marker in the same log, proving that the exit and the entry both fall after the step was
    // asked for.
    events->push_back("step");
    headless.step();
    EXPECT_EQ(headless.scene(), second);
    EXPECT_EQ(*events, (Events{"first enter", "step", "first exit", "second enter"}));
    EXPECT_EQ(oldTimer, 0) << "the old scene is cleaned up before the step's timers";
    EXPECT_TRUE(firstWatch.expired());
}

TEST_F(DirectorTest, TheLastReplacementBeforeAStepWins) {
    headless.run(Scene::create());
    Scene* second = Scene::create();
    Scene* third = Scene::create();
    // The replaced candidate must be freed as well as passed over, although it never became the
    // running scene.
    const WeakPtr<Scene> secondWatch(second);
    Director::instance().replaceScene(second);
    Director::instance().replaceScene(third);
    headless.step();
    EXPECT_EQ(headless.scene(), third);
    EXPECT_TRUE(secondWatch.expired());
}

TEST_F(DirectorTest, PurgeEndsTheSceneAndEverythingThatRan) {
    Probe probe;
    Scene* scene = headless.run(Scene::create());
    Node* node = addProbe(scene, probe);
    const WeakPtr<Scene> sceneWatch(scene);
    const WeakPtr<Node> nodeWatch(node);
    Director& director = Director::instance();
    // Paused first so that the last check has something to prove: purging must clear the pause
    // too.
    director.pause();

    director.purge();
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_TRUE(sceneWatch.expired());
    EXPECT_TRUE(nodeWatch.expired());
    // The probe's listener was tied to its node, so none may remain once the node is gone.
    EXPECT_EQ(director.eventDispatcher().listenerCount(), 0u);
    EXPECT_FALSE(director.isPaused());
}

}  // namespace
}  // namespace engine
