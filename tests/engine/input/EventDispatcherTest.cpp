/*
 * Drives the event dispatcher inside a headless director and checks who hears a touch or key, in
 * what order, and how a claim on a touch ends. Recording listeners append short strings to one
 * shared vector, and a test takes that vector after feeding input, so an expectation covers what
 * was heard since the last take. Listeners are tied either to a node, where drawing order decides,
 * or to a fixed number. Input mostly goes through the harness, which has it delivered by the time
 * its call returns; a key handed straight to the dispatcher waits for the next step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

namespace engine {
namespace {

class EventDispatcherTest : public harness::HeadlessTest {
protected:
    // The scene runs before a test body starts, so nodes added to it are in a running scene at
    // once. scene_ is a plain pointer and adds no reference.
    EventDispatcherTest() { scene_ = headless.run(Scene::create()); }

    EventDispatcher& dispatcher() { return Director::instance().eventDispatcher(); }

    // A touch listener that notes "<label> <phase>" and claims when told to.
    EventListenerTouchOneByOne* recorder(const std::string& label, bool claims = true,
                                         bool swallows = false) {
        // The listener comes back unregistered, so the caller has to add it. Label and claims are
        // captured by value because the callbacks run long after this call has returned.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, label, claims](const Touch& touch) {
            events_.push_back(label + " began " + std::to_string(touch.id()));
            // The return value is the claim: after false, this listener hears no move, end or
            // cancel of that touch.
            return claims;
        };
        listener->onTouchMoved = [this, label](const Touch& touch) {
            events_.push_back(label + " moved " + std::to_string(touch.id()));
        };
        listener->onTouchEnded = [this, label](const Touch& touch) {
            events_.push_back(label + " ended " + std::to_string(touch.id()));
        };
        listener->onTouchCancelled = [this, label](const Touch& touch) {
            events_.push_back(label + " cancelled " + std::to_string(touch.id()));
        };
        return listener;
    }

    // The node gets no size or position, yet the tests expect it to hear points such as (1, 1):
    // deciding whether a touch hits is left to the listener's began callback.
    Node* boundRecorder(Node* parent, const std::string& label, int z = 0, bool claims = true,
                        bool swallows = false) {
        Node* node = Node::create();
        parent->addChild(node, z);
        dispatcher().addEventListenerWithSceneGraphPriority(recorder(label, claims, swallows),
                                                            node);
        return node;
    }

    // The exchange leaves an empty vector behind, so events never carry over into the next
    // expectation.
    std::vector<std::string> takeEvents() { return std::exchange(events_, {}); }

    Scene* scene_ = nullptr;
    std::vector<std::string> events_;
};

// No listener here claims or swallows, so one touch passes through all seven and shows the whole
// order. Negative fixed priorities come before the scene's nodes and positive ones after them, in
// rising order.
TEST_F(EventDispatcherTest, TheFrontMostNodeHearsFirstAndFixedPrioritiesFrameThem) {
    // Drawing order: behind(-1 under a), a, front-of-a (1 under a), b; so b is in front.
    Node* a = boundRecorder(scene_, "a", 0, false);
    boundRecorder(a, "behind-a", -1, false);
    boundRecorder(a, "front-of-a", 1, false);
    boundRecorder(scene_, "b", 0, false);
    // Added as 2, -1, 1 so that the expected order can only come from the values, not from the
    // order of registration.
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed+2", false), 2);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed-1", false), -1);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed+1", false), 1);

    headless.touchDown({10, 10});
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{
                                "fixed-1 began 0", "b began 0", "front-of-a began 0", "a began 0",
                                "behind-a began 0", "fixed+1 began 0", "fixed+2 began 0"}));

    // Z-order changes the order at once.
    a->setLocalZOrder(5);
    // The first finger was never lifted, so this one needs another id. Entry 0 is "fixed-1"; entry
    // 1 is the front-most node. With a at 5 above b at 0, that is a's child at z 1, which is drawn
    // over a itself.
    headless.touchDown({10, 10}, 1);
    EXPECT_EQ(takeEvents()[1], "front-of-a began 1");
}

TEST_F(EventDispatcherTest, OnlyClaimersHearTheRestAndASwallowingClaimStopsTheTouch) {
    boundRecorder(scene_, "back", 0, true);
    // Claiming and swallowing together end the touch here, so "back" at z 0 does not even hear it
    // begin, and with no claim it hears no move or end either.
    boundRecorder(scene_, "swallower", 1, true, true);
    // Swallowing takes effect only with a claim: this one returns false, so the touch goes on to
    // "swallower" below.
    boundRecorder(scene_, "declines-but-swallows", 2, false, true);
    boundRecorder(scene_, "front", 3, true);

    // Two points make one began, one moved and one ended, the end being at the last point.
    headless.drag({{10, 10}, {20, 20}});
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"front began 0", "declines-but-swallows began 0",
                                        "swallower began 0", "front moved 0", "swallower moved 0",
                                        "front ended 0", "swallower ended 0"}));

    // A modal layer over them all: its own buttons in front still hear, nothing behind it does.
    Node* modal = Node::create();
    scene_->addChild(modal, 4);
    // The button declines, so the touch goes on to the modal node at z 4 and stops there, ahead of
    // "front" at z 3. With no recorder claiming, the tap's end is not noted.
    dispatcher().addModalTouchListener(modal);
    boundRecorder(modal, "modal's button", 1, false);
    headless.tap({10, 10});
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"modal's button began 0"}));
}

TEST_F(EventDispatcherTest, EachFingerIsItsOwnTouch) {
    auto* left = recorder("left");
    // Only the began callback is replaced; the recorder's moved, ended and cancelled stay. The
    // finger at x 100 is claimed and the one at x 300 is declined, since 100 < 240 <= 300.
    left->onTouchBegan = [this](const Touch& touch) {
        events_.push_back("left began " + std::to_string(touch.id()));
        return touch.location().x < 240;
    };
    dispatcher().addEventListenerWithFixedPriority(left, -1);
    dispatcher().addEventListenerWithFixedPriority(recorder("any"), 1);

    headless.touchDown({100, 100}, 1);
    headless.touchDown({300, 100}, 2);
    // Drops the began lines, so the expectation below holds just what followed the claims.
    takeEvents();
    headless.touchMove({310, 120}, 2);
    headless.touchUp({110, 100}, 1);
    headless.touchCancel({310, 120}, 2);
    // "left" hears nothing of finger 2, which it declined, while "any" claimed both and hears each
    // under its own id.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"any moved 2", "left ended 1", "any ended 1",
                                                      "any cancelled 2"}));
}

TEST_F(EventDispatcherTest, ATouchCarriesItsPathInDesignPoints) {
    std::vector<Touch> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const Touch& touch) {
        // Stores a copy per event, so earlier entries keep their positions while the touch moves
        // on.
        seen.push_back(touch);
        return true;
    };
    listener->onTouchMoved = [&](const Touch& touch) { seen.push_back(touch); };
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    headless.drag({{10, 20}, {15, 30}, {40, 35}});
    // One began and two moves make three; the end is not stored because no ended callback is set.
    // Asserted because seen[2] is read next.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].location(), Vec2(40, 35));
    EXPECT_EQ(seen[2].previousLocation(), Vec2(15, 30));
    EXPECT_EQ(seen[2].startLocation(), Vec2(10, 20));
    // The delta runs from the previous point, not from the start: (40 - 15, 35 - 30) = (25, 5).
    EXPECT_EQ(seen[2].delta(), Vec2(25, 5));
}

// Except for the end of a touch they had claimed, which reaches a node still in the scene as a
// cancel.
TEST_F(EventDispatcherTest, ListenersOfNodesThatCannotTakeTouchesGetNothing) {
    // Each disable step is applied in the middle of a claimed touch. hearsTheCancel is true where
    // the node stays in the scene and false where it has left it.
    struct Case {
        const char* name;
        std::function<void(Node& node, Node& parent)> disable;
        bool hearsTheCancel;
    };
    const Case cases[] = {
        {"paused", [](Node& node, Node&) { node.pause(); }, true},
        {"hidden", [](Node& node, Node&) { node.setVisible(false); }, true},
        {"under a hidden parent", [](Node&, Node& parent) { parent.setVisible(false); }, true},
        {"removed without clean-up",
         [](Node& node, Node&) {
             // The extra reference, given back later by the pool, keeps the node alive after its
             // parent lets go. The dispatcher thus faces a living node that is outside the scene.
             node.retain();
             node.autorelease();
             node.removeFromParentAndCleanup(false);
         },
         false},
        {"removed", [](Node& node, Node&) { node.removeFromParent(); }, false},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene_->addChild(parent);
        Node* node = boundRecorder(parent, c.name);
        // A plain touch first proves that the listener works: began and ended, two events.
        // Otherwise the silence expected later could pass for the wrong reason.
        headless.touchDown({1, 1});
        headless.touchUp({1, 1});
        EXPECT_EQ(takeEvents().size(), 2u) << c.name;

        headless.touchDown({1, 1});
        c.disable(*node, *parent);
        headless.touchMove({2, 2});
        headless.touchUp({1, 1});
        // A fresh tap after the disabling must not produce a second "began".
        headless.tap({1, 1});
        std::vector<std::string> expected{std::string(c.name) + " began 0"};
        if (c.hearsTheCancel) {
            expected.push_back(std::string(c.name) + " cancelled 0");
        }
        EXPECT_EQ(takeEvents(), expected) << c.name;
        // Clears this case's node, so the next case, which uses touch id 0 again, starts without
        // its listener.
        parent->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, AListenerMayRemoveItsOwnNodeWhileItRuns) {
    Node* node = Node::create();
    scene_->addChild(node);
    // Watches without holding a reference, so the test itself does not keep the node alive.
    const WeakPtr<Node> watch(node);
    auto* listener = EventListenerTouchOneByOne::create();
    bool aliveInside = false;
    listener->onTouchBegan = [&, node](const Touch&) {
        node->removeFromParent();
        // The scene has just let go of the node, yet it must outlive the callback that belongs to
        // it.
        aliveInside = !watch.expired();
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    // Lies behind the removed node and still gets the whole tap, since the listener in front
    // claims without swallowing.
    boundRecorder(scene_, "behind", -1);
    headless.tap({1, 1});
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"behind began 0", "behind ended 0"}));
    // The one left is "behind": removing the node took its listener out of the dispatcher too.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, KeyReleasesReachEveryKeyboardListenerInOrder) {
    std::vector<std::string> heard;
    auto keyListener = [&](const std::string& label) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [&heard, label](KeyCode key) {
            heard.push_back(label + (key == KeyCode::Back ? " back" : " other"));
        };
        return listener;
    };
    Layer* layer = Layer::create();
    scene_->addChild(layer);
    dispatcher().addEventListenerWithSceneGraphPriority(keyListener("layer"), layer);
    dispatcher().addEventListenerWithFixedPriority(keyListener("late"), 1);
    // The desktop's Escape and the Android back key are one key.
    static_assert(KeyCode::Escape == KeyCode::Back);
    headless.releaseKey(KeyCode::Escape);
    // A paused layer's listener is skipped, so the second key reaches only "late". Neither
    // listener swallows, which is why the first key reached both.
    layer->pause();
    headless.releaseKey(KeyCode::Menu);
    EXPECT_EQ(heard, (std::vector<std::string>{"layer back", "late back", "late other"}));
}

TEST_F(EventDispatcherTest, HeldKeysFollowDeliveryAndASwallowingPanelKeepsKeysFromWhatIsBelow) {
    std::vector<std::string> heard;
    auto keyListener = [&](const std::string& label, bool swallows) {
        auto* listener = EventListenerKeyboard::create();
        listener->setSwallowKeys(swallows);
        listener->onKeyPressed = [&heard, label](KeyCode) { heard.push_back(label + " down"); };
        listener->onKeyReleased = [&heard, label](KeyCode) { heard.push_back(label + " up"); };
        return listener;
    };
    Layer* field = Layer::create();
    Layer* panel = Layer::create();
    scene_->addChild(field);
    scene_->addChild(panel, 1);
    dispatcher().addEventListenerWithSceneGraphPriority(keyListener("field", false), field);
    dispatcher().addEventListenerWithSceneGraphPriority(keyListener("panel", true), panel);

    // Goes to the dispatcher directly rather than through the harness, to look at the state
    // between the arrival of a key and its delivery.
    dispatcher().keyPressed(KeyCode::Left);
    EXPECT_FALSE(dispatcher().isKeyDown(KeyCode::Left)) << "held from its delivery, not before";
    headless.step();
    EXPECT_TRUE(dispatcher().isKeyDown(KeyCode::Left));
    EXPECT_FALSE(dispatcher().isKeyDown(KeyCode::Right));
    headless.releaseKey(KeyCode::Left);
    EXPECT_FALSE(dispatcher().isKeyDown(KeyCode::Left));
    // The panel at z 1 swallows both press and release, so the field hears nothing. Even so, the
    // dispatcher counted the key as held in between.
    EXPECT_EQ(heard, (std::vector<std::string>{"panel down", "panel up"}));

    // Without the panel the keys go on down; a purge forgets what was held.
    heard.clear();
    panel->removeFromParent();
    headless.pressKey(KeyCode::Up);
    EXPECT_EQ(heard, (std::vector<std::string>{"field down"}));
    // No release of Up was sent, so only the purge can have cleared it.
    Director::instance().purge();
    EXPECT_FALSE(dispatcher().isKeyDown(KeyCode::Up));
}

// One registration succeeds and three are refused: a listener that is already registered, fixed
// priority 0, and a null node. Each refusal logs one "Input" line, hence a count of 1 and 3 lines.
TEST_F(EventDispatcherTest, ARegistrationIsRefusedWhenItCannotBeKept) {
    auto* listener = recorder("once");
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    dispatcher().addEventListenerWithFixedPriority(listener, 2);
    dispatcher().addEventListenerWithFixedPriority(recorder("zero"), 0);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("no node"), nullptr);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
    EXPECT_EQ(headless.countLogLines("Input"), 3u);
    dispatcher().removeEventListener(listener);
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

// A scroll view shares a touch with the buttons of its content and takes it over for a drag.
TEST_F(EventDispatcherTest, AListenerInFrontCanCancelASharedTouchForTheClaimersBelowIt) {
    boundRecorder(scene_, "back", 0);
    boundRecorder(scene_, "button", 1);
    Node* viewNode = Node::create();
    scene_->addChild(viewNode, 2);
    EventListenerTouchOneByOne* view = recorder("view");
    // The init-capture copies the recorder's callback before the assignment replaces it, so the
    // new one can still note the move. The listener is captured as a plain pointer and does not
    // hold itself alive.
    view->onTouchMoved = [this, view, note = view->onTouchMoved](const Touch& touch) {
        note(touch);
        // Called after the note, which puts "view moved" ahead of the cancels of the claimers
        // below.
        dispatcher().cancelTouchBelow(view, touch.id());
    };
    dispatcher().addEventListenerWithSceneGraphPriority(view, viewNode);

    // Three points give two moves. The first cancels button and back; the second finds no claimer
    // left below, so no further cancel is noted.
    headless.drag({{10, 10}, {10, 30}, {10, 50}});
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"view began 0", "button began 0", "back began 0",
                                        "view moved 0", "button cancelled 0", "back cancelled 0",
                                        "view moved 0", "view ended 0"}));
    // The finger is up by now, so the call must do nothing.
    dispatcher().cancelTouchBelow(view, 0);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(EventDispatcherTest, AListenerCanTakeUpAFingerThatIsAlreadyDown) {
    // It claims and swallows at z 1, so the plane at z 0 does not hear the touch begin and holds
    // no claim yet.
    Node* overlay = boundRecorder(scene_, "overlay", 1, true, true);
    Node* plane = Node::create();
    scene_->addChild(plane, 0);
    EventListenerTouchOneByOne* steering = recorder("plane");
    dispatcher().addEventListenerWithSceneGraphPriority(steering, plane);

    headless.touchDown({10, 10});
    headless.touchMove({10, 20});
    headless.step(2);
    EXPECT_EQ(dispatcher().claimTouch(steering, 1), nullptr);  // No such finger.
    const Touch* taken = dispatcher().claimTouch(steering, 0);
    ASSERT_NE(taken, nullptr);
    // The touch handed over stands at its latest point, (10, 20), not where it went down.
    EXPECT_EQ(taken->location(), Vec2(10, 20));
    EXPECT_EQ(dispatcher().claimTouch(steering, 0), nullptr);  // Claimed once.
    // With the overlay gone from the scene, its claim ends without a cancel and the plane alone
    // hears the rest. Taking up the touch did not run the plane's began callback, so the list
    // below has no such line.
    overlay->removeFromParentAndCleanup(true);
    headless.touchMove({10, 40});
    headless.touchUp({10, 40});
    headless.step(2);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"overlay began 0", "overlay moved 0",
                                                      "plane moved 0", "plane ended 0"}));
    EXPECT_EQ(dispatcher().claimTouch(steering, 0), nullptr);  // Up again.
}

}  // namespace
}  // namespace engine
