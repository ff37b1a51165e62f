/*
 * Runs actions on nodes of a live scene, advances the headless engine a fixed step of 1/60 s at a
 * time and compares the node's state with values worked out by hand. Most expectations are
 * therefore step counts: 0.5 s is 30 steps, 0.025 s is one and a half. The tests cover single
 * actions first, then the ones that combine others, then removal during a step, custom actions,
 * and reversed or cloned ones. Actions and nodes are reference counted, so whatever a test looks
 * at after stepping must be held by the scene or by a RefPtr.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/asset/SpriteFrame.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/runtime/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessTest.h"

namespace engine {
namespace {

// A fresh fixture is built for each test, so nodes and actions of one test are not in the scene of
// the next. The scene must be running before a test adds nodes, which is why the constructor
// starts it.
class ActionTest : public harness::HeadlessTest {
protected:
    ActionTest() { scene_ = headless.run(Scene::create()); }

    // A node in the running scene at the origin.
    Node* addNode() {
        // The scene holds the node from here on, so the returned raw pointer is good until the
        // node is removed.
        Node* node = Node::create();
        scene_->addChild(node);
        return node;
    }

    Scene* scene_ = nullptr;
};

// Values are probed part-way as well as at the end, so a jump straight to the target would fail.
// Angles are not wrapped: turning from 350 to 10 passes 360 at step 6 and ends at 370.
TEST_F(ActionTest, IntervalActionsShowTheirStateAtEachStep) {
    struct Probe {
        int step;
        float value;
    };
    // The action comes from a function so that it is created just before it runs. Probes must be
    // in rising step order and no later than doneAfter; one out of order would never be reached,
    // and those after it would be skipped too.
    struct Case {
        const char* name;
        std::function<void(Node&)> prepare;
        std::function<Action*()> make;
        std::function<float(const Node&)> read;
        std::vector<Probe> probes;
        int doneAfter;  // Steps until the action is gone.
    };
    const Case cases[] = {
        {"move to",
         [](Node& n) { n.setPosition(20, 0); },
         [] {
             // From 20 to 80 in 30 steps: step 15 is halfway, 20 + 30 = 50.
             return MoveTo::create(0.5f, {80, 40});
         },
         [](const Node& n) { return n.positionX(); },
         {{15, 50}, {30, 80}},
         30},
        {"move by",
         [](Node& n) { n.setPosition(20, 0); },
         [] {
             // A quarter second is 15 steps, so step 5 has covered a third of -30.
             return MoveBy::create(0.25f, {0, -30});
         },
         [](const Node& n) { return n.positionY(); },
         {{5, -10}, {15, -30}},
         15},
        {"bezier to ends on its end point",
         [](Node&) {},
         [] {
             // Two control points, then the end point. Halfway, a cubic curve gives both control
             // points a weight of 3/8, so y is 37.5 + 37.5 = 75, and it comes back to 0 at the
             // end.
             return BezierTo::create(0.5f, {{0, 100}, {100, 100}, {100, 0}});
         },
         [](const Node& n) { return n.positionY(); },
         {{15, 75}, {30, 0}},
         30},
        {"scale to",
         [](Node& n) { n.setScale(0.05f); },
         [] { return ScaleTo::create(0.5f, 1.0f); },
         [](const Node& n) { return n.scale(); },
         {{15, 0.525f}, {30, 1.0f}},
         30},
        {"scale by per axis",
         [](Node& n) { n.setScale(2.0f); },
         [] { return ScaleBy::create(0.1f, 1.5f, 0.5f); },
         [](const Node& n) { return n.scaleY(); },
         {{6, 1.0f}},
         6},
        {"fade out",
         [](Node&) {},
         [] { return FadeOut::create(1.0f); },
         [](const Node& n) { return float(n.opacity()); },
         {{30, 128}, {60, 0}},
         60},
        {"fade to",
         [](Node& n) { n.setOpacity(0); },
         [] { return FadeTo::create(0.5f, 200); },
         [](const Node& n) { return float(n.opacity()); },
         {{15, 100}, {30, 200}},
         30},
        {"tint to",
         [](Node&) {},
         [] {
             return TintTo::create(0.25f, {200, 0, 0});
         },
         [](const Node& n) { return float(n.color().g); },
         {{15, 0}},
         15},
        {"rotate to takes the short way",
         [](Node& n) { n.setRotation(350); },
         [] { return RotateTo::create(0.2f, 10); },
         [](const Node& n) { return n.rotation(); },
         {{6, 360}, {12, 370}},
         12},
        {"rotate by goes round",
         [](Node&) {},
         [] { return RotateBy::create(1.5f, 360); },
         [](const Node& n) { return n.rotation(); },
         {{45, 180}, {90, 360}},
         90},
        // 0.1 s is six steps of 1/60 whatever the float rounding.
        {"delay",
         [](Node&) {},
         [] { return DelayTime::create(0.1f); },
         [](const Node&) { return 0.0f; },
         {},
         6},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        c.prepare(*node);
        node->runAction(c.make());
        auto probe = c.probes.begin();
        for (int step = 1; step <= c.doneAfter; ++step) {
            headless.step();
            // The action must be gone in the very step that reaches its end: a half-second action
            // still counts at step 29 and no longer at step 30.
            EXPECT_EQ(node->numberOfRunningActions(), step < c.doneAfter ? 1u : 0u)
                << c.name << " at step " << step;
            if (probe != c.probes.end() && probe->step == step) {
                EXPECT_NEAR(c.read(*node), probe->value, 1e-3f) << c.name << " at step " << step;
                ++probe;
            }
        }
    }
}

TEST_F(ActionTest, ASequenceCarriesTheOvershootAndFiresInstantsAsTheTimeCrossesThem) {
    Node* node = addNode();
    std::vector<int> fired;
    int step = 0;
    // 1.5 steps, then 3: the half step left over moves the second part at once.
    node->runAction(Sequence::create(
        MoveBy::create(0.025f, {10, 0}), CallFunc::create([&] { fired.push_back(step); }),
        MoveBy::create(0.05f, {0, 10}), CallFunc::create([&] { fired.push_back(step); })));
    // The callbacks hold a reference to step and record its value when they fire, so it has to be
    // set before the engine advances.
    step = 1;
    headless.step();
    // One step is 2/3 of the 1.5 steps this move lasts, so x is 2/3 of 10.
    EXPECT_NEAR(node->positionX(), 20.0f / 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(node->positionY(), 0.0f);
    step = 2;
    headless.step();
    EXPECT_NEAR(node->positionX(), 10.0f, 1e-4f);
    // Half a step of the second move's three has passed: 1/6 of 10.
    EXPECT_NEAR(node->positionY(), 10.0f / 6.0f, 1e-3f);
    for (step = 3; step <= 6; ++step) {
        headless.step();
    }
    // The first part ends at 1.5 steps and the second at 4.5, so the callbacks fire in steps 2 and
    // 5. The sixth step shows that nothing fires again.
    EXPECT_EQ(fired, (std::vector<int>{2, 5}));
    EXPECT_NEAR(node->positionY(), 10.0f, 1e-4f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatsRunTheirCountAndRepeatForeverKeepsItsRhythm) {
    Node* node = addNode();
    std::vector<int> repeatSteps;
    std::vector<int> foreverSteps;
    int step = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                                        repeatSteps.push_back(step);
                                                    })),
                                   3));
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.075f), CallFunc::create([&] { foreverSteps.push_back(step); }))));
    for (step = 1; step <= 60; ++step) {
        headless.step();
    }
    // A delay of 0.05 s is exactly three steps, so the rounds end without any overshoot.
    EXPECT_EQ(repeatSteps, (std::vector<int>{3, 6, 9}));
    // Every 4.5 steps, the overshoot carried into the next round.
    EXPECT_EQ(foreverSteps, (std::vector<int>{5, 9, 14, 18, 23, 27, 32, 36, 41, 45, 50, 54, 59}));
    // The counted repeat has left; the endless one is still running.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// After six steps the move is complete and the fade is halfway, 127.5 rounded to 128. The spawn
// remains one action until the fade ends at step 12.
TEST_F(ActionTest, ASpawnLastsAsLongAsItsLongestMember) {
    Node* node = addNode();
    node->runAction(Spawn::create(MoveBy::create(0.1f, {60, 0}), FadeOut::create(0.2f)));
    headless.step(6);
    EXPECT_NEAR(node->positionX(), 60.0f, 1e-4f);
    EXPECT_EQ(node->opacity(), 128);
    headless.step(6);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MovesAddUpWithOtherMovesOfTheNode) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 30}));
    headless.step(15);
    // Both moves are halfway here, at (15, 15). A move that set the position from a remembered
    // start would wipe out this shift, and would also overwrite the other move.
    node->setPosition(node->position() + Vec2(100, 0));
    headless.step(15);
    EXPECT_NEAR(node->positionX(), 130.0f, 1e-3f);
    EXPECT_NEAR(node->positionY(), 30.0f, 1e-3f);
}

TEST_F(ActionTest, BlinkRestoresTheVisibilityItFound) {
    struct Case {
        bool visibleAtStart;
        int stepsBeforeStop;  // 0: runs to its end.
    };
    // The last case is the telling one for stopping: at step 4 the blink has the node shown, so
    // only a restore on stop can hide it again.
    const Case cases[] = {{true, 0}, {false, 0}, {true, 4}, {false, 4}};
    for (const Case& c : cases) {
        Node* node = addNode();
        node->setVisible(c.visibleAtStart);
        node->runAction(Blink::create(0.5f, 5));
        std::vector<bool> seen;
        for (int step = 1; step <= 6; ++step) {
            headless.step();
            seen.push_back(node->isVisible());
            if (step == c.stepsBeforeStop) {
                // The loop goes on for two more steps, so a blink that kept running after the stop
                // would be noticed.
                node->stopAllActions();
            }
        }
        if (c.stepsBeforeStop == 0) {
            // Hidden in the first half of each 0.1 s blink, shown in the second.
            EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, true, false}));
            // With the six steps above this makes 30, the full half second.
            headless.step(24);
        }
        EXPECT_EQ(node->isVisible(), c.visibleAtStart);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, AnimateShowsEachFrameAtItsDelayAndRestoresTheFirst) {
    // Opaque white, four bytes a pixel. The test compares frame pointers, so the picture itself
    // does not matter.
    const std::vector<std::uint8_t> pixels(16 * 16 * 4, 255);
    Texture* texture = TextureCache::instance().createTexture(16, 16, pixels.data(), 16 * 4);
    // Frames are 4 wide, so offsets 0, 4, 8 and 12 fill the 16-pixel texture side by side without
    // overlap.
    auto frame = [texture](float x) {
        return SpriteFrame::create(texture, {x, 0, 4, 4}, false, {}, {4, 4});
    };
    SpriteFrame* original = frame(12);
    const std::vector<SpriteFrame*> frames{frame(0), frame(4), frame(8)};
    // Held across both rounds: the steps drain the pool.
    const std::vector<RefPtr<SpriteFrame>> held{original, frames[0], frames[1], frames[2]};
    for (bool restore : {true, false}) {
        Animation* animation = Animation::create(frames, 0.1f, 2);
        animation->setRestoreOriginalFrame(restore);
        Sprite* sprite = Sprite::createWithSpriteFrame(original);
        scene_->addChild(sprite);
        sprite->runAction(Animate::create(animation));
        // Frame k of the six shows (two loops of three) appears at k × 0.1 s, six steps apart.
        for (int step = 1; step < 36; ++step) {
            headless.step();
            // Integer division gives the frame count so far and the remainder wraps it into the
            // second loop: step 5 shows frame 0, step 6 frame 1, step 18 frame 0 again and step 35
            // frame 2.
            EXPECT_EQ(sprite->displayFrame(), frames[(step / 6) % 3]) << "step " << step;
        }
        // Step 36 completes the 0.6 s. The two rounds differ here alone: back to the original, or
        // staying on the last frame.
        headless.step();
        EXPECT_EQ(sprite->displayFrame(), restore ? original : frames[2]);
    }

    // Delays from a hand-edited animation file: one whose whole run overflows a float, one
    // too small to count in. They show a frame, never a wild index.
    const std::vector<SpriteFrame*> four{frames[0], frames[1], frames[2], original};
    // Four delays of 1e38 exceed the largest float, about 3.4e38, and two steps in, the first
    // frame must still show. With 1e-30 the run is over at the first step. The original is also
    // the last of the four, so that result holds whether or not the animation restores it.
    const std::pair<float, SpriteFrame*> extremes[] = {{1e38f, frames[0]}, {1e-30f, original}};
    for (const auto& [delay, shown] : extremes) {
        Sprite* sprite = Sprite::createWithSpriteFrame(original);
        scene_->addChild(sprite);
        sprite->runAction(Animate::create(Animation::create(four, delay, 1)));
        headless.step(2);
        EXPECT_EQ(sprite->displayFrame(), shown) << delay;
    }
}

TEST_F(ActionTest, ACallbackMayRemoveItsOwnTargetOrAnotherMidWalk) {
    Node* self = addNode();
    Node* other = addNode();
    // Weak pointers see whether the nodes die without keeping them alive; the raw pointers must
    // not be used once the steps have run.
    const WeakPtr<Node> selfWatch(self);
    const WeakPtr<Node> otherWatch(other);
    int afterwards = 0;
    // The second callback takes no time, so it would be due in the same step as the removal. It
    // must be dropped although the sequence is in the middle of running.
    self->runAction(Sequence::create(CallFunc::create([self, other] {
                                         other->removeFromParent();
                                         self->removeFromParent();
                                     }),
                                     CallFunc::create([&] { ++afterwards; })));
    // With a zero delay this would count as soon as the other node's actions were stepped, so the
    // counter also shows that its action went with it.
    other->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] { ++afterwards; }))));
    headless.step(3);
    EXPECT_TRUE(selfWatch.expired());
    EXPECT_TRUE(otherWatch.expired());
    EXPECT_EQ(afterwards, 0) << "nothing runs on a target after its removal";

    Node* last = addNode();
    last->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    headless.step(3);
    // Zero children means that all three nodes are gone, the last one through its own RemoveSelf
    // at step 3.
    EXPECT_EQ(scene_->childCount(), 0u);
}

// A custom interval action on the public base: notes what the manager does with it.
class Recording : public ActionInterval {
public:
    // The log is kept by address, so the vector must outlive the action and its clones. The result
    // is autoreleased: run it or hold it in a RefPtr before the next step drains the pool.
    static Recording* create(float duration, std::vector<std::string>& calls) {
        auto* action = new Recording();
        action->initWithDuration(duration);
        action->calls_ = &calls;
        action->autorelease();
        return action;
    }
    // The copy writes to the same log, which lets the test below see what a cloned sequence does
    // to its member.
    [[nodiscard]] Recording* clone() const override { return create(duration(), *calls_); }
    [[nodiscard]] Recording* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        calls_->push_back("start");
    }
    // The text is cut, not rounded: 2/3 prints as "0.666667" and is logged as "0.66".
    void update(float t) override { calls_->push_back(std::to_string(t).substr(0, 4)); }
    void stop() override {
        calls_->push_back("stop");
        ActionInterval::stop();
    }

private:
    std::vector<std::string>* calls_ = nullptr;
};

TEST_F(ActionTest, CustomIntervalActionsStartStepToOneAndStopOnce) {
    Node* node = addNode();
    std::vector<std::string> calls;
    // Held because reverse() is called on it after the manager has finished with it.
    const RefPtr<Recording> action(Recording::create(0.05f, calls));
    node->runAction(action.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"start"})) << "started when run";
    // The action lasts three steps; the two extra ones would show a second stop or an update after
    // the end.
    headless.step(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "0.33", "0.66", "1.00", "stop"}));
    EXPECT_EQ(action->reverse(), nullptr);

    calls.clear();
    // The sequence that is cloned never runs, so all entries come from the clone's member.
    node->runAction(Sequence::create(Recording::create(0.05f, calls))->clone());
    node->pause();
    // Ten steps would run well past the end of a three-step action. The single step after resume()
    // must log 0.33, as if no time had passed.
    headless.step(10);
    node->resume();
    headless.step(1);
    node->stopAllActions();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "0.33", "stop"}))
        << "a paused node's actions wait; stopping stops the running member";
}

TEST_F(ActionTest, ReversesAndClonesAreFreshActions) {
    Node* node = addNode();
    auto* move = MoveBy::create(0.1f, {30, 0});
    // Out 30, back 30 and out again, six steps apiece: x is 0 after step 12 and 30 after step 18.
    // The three are separate objects, each with its own progress.
    node->runAction(Sequence::create(move, move->reverse(), move->clone()));
    headless.step(12);
    EXPECT_NEAR(node->positionX(), 0.0f, 1e-4f);
    headless.step(6);
    EXPECT_NEAR(node->positionX(), 30.0f, 1e-4f);
    EXPECT_EQ(MoveTo::create(1.0f, {})->reverse(), nullptr);
    // One member that can't be reversed makes the whole sequence irreversible, so callers must
    // expect null here too.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), MoveTo::create(1, {}))->reverse(), nullptr);

    // A spawn played backwards: its shorter member runs in the last part, as it ran first.
    Node* spawned = addNode();
    // Forwards, y is done by step 6 and x by step 12. Backwards, x returns over steps 13 to 24,
    // while y waits until step 18 and returns in the last six.
    auto* both = Spawn::create(MoveBy::create(0.2f, {60, 0}), MoveBy::create(0.1f, {0, 30}));
    EXPECT_NEAR(both->reverse()->duration(), 0.2f, 1e-6f);
    spawned->runAction(Sequence::create(both, both->reverse()));
    headless.step(18);  // 0.3 s: half of the way back, before the short member's turn.
    EXPECT_NEAR(spawned->positionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(spawned->positionY(), 30.0f, 1e-3f);
    headless.step(6);
    EXPECT_NEAR(spawned->positionX(), 0.0f, 1e-3f);
    EXPECT_NEAR(spawned->positionY(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
