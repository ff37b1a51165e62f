/*
 * Checks when timers and updates fire, in what order, and what happens when callbacks change the
 * schedule while it is being walked. Nodes are put into a running scene, the harness advances it
 * in fixed steps of 1/60 s, and callbacks record what they see. Expected results are therefore
 * exact step numbers, with 0.1 s being six steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/FixedStep.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

namespace engine {
namespace {

using SchedulerTest = harness::HeadlessTest;

// The steps (1-based) at which a timer fired during `steps` steps, and what it was handed.
struct Firings {
    std::vector<int> steps;
    std::vector<float> elapsed;
};

// Needs a running scene. The callback refers to locals of this function while its node stays in
// the scene, so that scene must not be stepped after the return; callers run a fresh scene before
// calling again.
Firings runTimer(harness::Headless& headless, float interval, int steps) {
    Firings firings;
    int step = 0;
    Node* node = Node::create();
    headless.scene()->addChild(node);
    node->schedule(
        [&](float elapsed) {
            firings.steps.push_back(step);
            firings.elapsed.push_back(elapsed);
        },
        interval, "timer");
    // The callback reads this same variable, so it is set before the step runs and the recorded
    // numbers start at 1.
    for (step = 1; step <= steps; ++step) {
        headless.step();
    }
    return firings;
}

TEST_F(SchedulerTest, TimersFireWhenTheirTimeIsReachedAndKeepTheOvershoot) {
    struct Case {
        float interval;
        std::vector<int> steps;
    };
    // At 0.075 s the firings are due after 4.5, 9, 13.5 and 18 steps, and so happen on steps 5, 9,
    // 14 and 18. If the overshoot were dropped, they would drift to 5, 10, 15 and 20.
    const Case cases[] = {
        // Twelve float steps of 1/60 reach 0.2 s on the twelfth, not the thirteenth.
        {0.2f, {12, 24, 36, 48, 60}},
        {0.1f, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60}},
        // 4.5 steps per firing: the overshoot of one firing brings the next one forward.
        {0.075f, {5, 9, 14, 18, 23, 27, 32, 36, 41, 45, 50, 54, 59}},
        {1.0f / 30.0f, {2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30,
                        32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60}},
    };
    for (const Case& c : cases) {
        headless.run(Scene::create());
        const Firings firings = runTimer(headless, c.interval, 60);
        EXPECT_EQ(firings.steps, c.steps) << "interval " << c.interval;
    }
}

TEST_F(SchedulerTest, ATimerIsHandedTheTimeSinceItLastFired) {
    headless.run(Scene::create());
    const Firings firings = runTimer(headless, 0.075f, 10);
    // Ten steps cover the firings on steps 5 and 9; the next is due on step 14.
    ASSERT_EQ(firings.elapsed.size(), 2u);
    // The first firing is handed five whole steps, about 0.083 s, rather than the 0.075 s it asked
    // for.
    EXPECT_NEAR(firings.elapsed[0], 5.0f / 60.0f, 1e-5f);
    // 1/120 s of overshoot plus four steps.
    EXPECT_NEAR(firings.elapsed[1], 0.075f, 1e-5f);

    headless.run(Scene::create());
    const Firings everyStep = runTimer(headless, 0.0f, 3);
    EXPECT_EQ(everyStep.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(everyStep.elapsed[0], kStepSeconds);
}

TEST_F(SchedulerTest, OnceTimersFireOnceAndThenAreGone) {
    headless.run(Scene::create());
    Node* node = Node::create();
    headless.scene()->addChild(node);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "once");
    // Five steps are one short of 0.1 s, so the next single step is the one that fires.
    headless.step(5);
    EXPECT_EQ(fired, 0);
    headless.step();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    headless.step(30);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationAndBeforeTimers) {
    struct Recorder : Node {
        std::vector<char>* order = nullptr;
        char label = '?';
        void update(float) override { order->push_back(label); }
    };
    headless.run(Scene::create());
    std::vector<char> order;
    auto add = [&](char label, int priority) {
        auto* node = createAutoreleased<Recorder>();
        node->order = &order;
        node->label = label;
        headless.scene()->addChild(node);
        node->scheduleUpdateWithPriority(priority);
        return node;
    };
    // Its timer is scheduled before the other nodes exist, yet must still run after all of their
    // updates.
    Node* timerOwner = add('t', 0);
    timerOwner->schedule([&](float) { order.push_back('T'); }, 0.0f, "timer");
    add('a', 1);
    add('b', -1);
    add('c', 1);
    headless.step();
    // Priority -1 comes first, then 0, then the two nodes at 1 in the order they were added.
    EXPECT_EQ(order, (std::vector<char>{'b', 't', 'a', 'c', 'T'}));
}

TEST_F(SchedulerTest, PausingATargetFreezesItsTimersWithTheirTimeKept) {
    headless.run(Scene::create());
    Node* node = Node::create();
    headless.scene()->addChild(node);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.1f, "timer");
    headless.step(4);
    node->pause();
    // Thirty steps would be enough for five firings if the paused time counted.
    headless.step(30);
    EXPECT_EQ(fired, 0);
    node->resume();
    headless.step(2);
    EXPECT_EQ(fired, 1) << "four steps before the pause and two after make 0.1 s";
}

TEST_F(SchedulerTest, ACallbackMayRemoveItsOwnNodeAndASiblingDuringTheWalk) {
    headless.run(Scene::create());
    Node* self = Node::create();
    Node* sibling = Node::create();
    headless.scene()->addChild(self);
    headless.scene()->addChild(sibling);
    const WeakPtr<Node> selfWatch(self);
    const WeakPtr<Node> siblingWatch(sibling);
    int siblingFired = 0;
    bool stillAlive = false;
    self->schedule(
        [&, self](float) {
            // The sibling's timer comes later in the same walk, so it must be skipped although it
            // was due in this step.
            sibling->removeFromParent();
            self->removeFromParent();
            // The walk holds the node until its callback returns.
            stillAlive = !selfWatch.expired();
        },
        0.0f, "remover");
    sibling->schedule([&](float) { ++siblingFired; }, 0.0f, "victim");
    // Further steps show that neither timer comes back after the removal.
    headless.step(3);
    EXPECT_TRUE(stillAlive);
    EXPECT_TRUE(selfWatch.expired());
    EXPECT_TRUE(siblingWatch.expired());
    EXPECT_EQ(siblingFired, 0);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndRescheduleDuringTheWalk) {
    headless.run(Scene::create());
    Node* node = Node::create();
    headless.scene()->addChild(node);
    std::vector<int> log;
    node->schedule(
        [&](float) {
            log.push_back(1);
            // The lambda goes on using its captures after unscheduling itself, so the running
            // callback must be kept until it returns.
            node->unschedule("first");
            node->unschedule("second");
            // Added during the walk: first runs on the next step.
            node->schedule([&](float) { log.push_back(3); }, 0.0f, "third");
        },
        0.0f, "first");
    node->schedule([&](float) { log.push_back(2); }, 0.0f, "second");
    // The first step logs 1 and drops "second" before its turn; the second step logs 3.
    headless.step(2);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    EXPECT_FALSE(node->isScheduled("first"));
    EXPECT_TRUE(node->isScheduled("third"));
}

}  // namespace
}  // namespace engine
