/*
 * Checks the node tree through its public calls: draw order, transforms, opacity, lifetime, and
 * entering or leaving a running scene. Tests of pure tree state build loose nodes and read them
 * back at once, while those about timers, actions and lifetime put nodes into a scene and advance
 * frames with headless.step(). Factory nodes are autoreleased, so a test that steps must first
 * give a node a parent or a RefPtr if it uses the node afterwards. Draw order is seen by letting
 * nodes append their names to a vector that the test owns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/action/MoveBy.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

namespace engine {
namespace {

using NodeTest = harness::HeadlessTest;

// Notes its name when drawn.
class Drawn : public Node {
public:
    // The node keeps the address of order, so the vector must outlive every visit to the node.
    static Drawn* make(const std::string& name, std::vector<std::string>& order) {
        auto* node = createAutoreleased<Drawn>();
        node->setName(name);
        node->order_ = &order;
        return node;
    }
    void draw(RenderQueue&, const AffineTransform&) override { order_->push_back(name()); }

private:
    // Borrowed, and null until make() sets it; draw() follows it unchecked, so create these nodes
    // through make().
    std::vector<std::string>* order_ = nullptr;
};

// The queue is thrown away, since the names noted during the visit are the only result wanted.
void drawOrder(Node& root) {
    RenderQueue queue;
    root.visit(queue, AffineTransform::identity());
}

TEST_F(NodeTest, ChildrenDrawInZOrderTiesAsAddedAndTheParentAfterItsNegativeChildren) {
    std::vector<std::string> order;
    Drawn* parent = Drawn::make("parent", order);
    parent->addChild(Drawn::make("a0", order), 0);
    parent->addChild(Drawn::make("b-1", order), -1);
    parent->addChild(Drawn::make("c2", order), 2);
    parent->addChild(Drawn::make("d0", order), 0);
    parent->addChild(Drawn::make("e-3", order), -3);
    Drawn* grandchild = Drawn::make("a0/child-1", order);
    // Z is compared among siblings only: this -1 puts the grandchild just before a0, inside a0's
    // own turn, and not ahead of the outer parent.
    parent->getChildByName("a0")->addChild(grandchild, -1);

    drawOrder(*parent);
    EXPECT_EQ(order,
              (std::vector<std::string>{"e-3", "b-1", "parent", "a0/child-1", "a0", "d0", "c2"}));

    // A reordered child goes after the siblings already at its new z.
    parent->reorderChild(parent->getChildByName("a0"), 2);
    parent->getChildByName("c2")->setVisible(false);
    // Draws append, so the names of the last pass must go before the next one.
    order.clear();
    drawOrder(*parent);
    EXPECT_EQ(order, (std::vector<std::string>{"e-3", "b-1", "parent", "d0", "a0/child-1", "a0"}))
        << "an invisible node hides its subtree";

    // Setting the z it already has keeps its place among its ties.
    parent->getChildByName("d0")->setLocalZOrder(0);
    // Unlike d0, this one really changes z, from -1 to 0, so it joins behind d0 and now draws
    // after the parent.
    parent->getChildByName("b-1")->setLocalZOrder(0);
    order.clear();
    drawOrder(*parent);
    EXPECT_EQ(order, (std::vector<std::string>{"e-3", "parent", "d0", "b-1", "a0/child-1", "a0"}));
}

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePositionThenScaleAndTurnClockwise) {
    struct Case {
        const char* name;
        Vec2 anchor;
        Size size;
        Vec2 position;
        Vec2 scale;
        float rotation;
        Vec2 local;
        Vec2 world;
    };
    // Expected world points follow position + turn((local - anchor * size) * scale). For the scale
    // case the anchor lies at (20, 10), so (40, 20) is (20, 10) away from it, scaled to (40, 30),
    // which lands at (140, 80).
    const Case cases[] = {
        {"plain node: the origin is at the position",
         {0, 0},
         {40, 20},
         {100, 50},
         {1, 1},
         0,
         {0, 0},
         {100, 50}},
        {"centred anchor", {0.5f, 0.5f}, {40, 20}, {100, 50}, {1, 1}, 0, {0, 0}, {80, 40}},
        {"scale per axis about the anchor",
         {0.5f, 0.5f},
         {40, 20},
         {100, 50},
         {2, 3},
         0,
         {40, 20},
         {140, 80}},
        {"90 degrees turns +x to -y", {0, 0}, {40, 20}, {100, 50}, {1, 1}, 90, {10, 0}, {100, 40}},
        {"90 degrees turns +y to +x", {0, 0}, {40, 20}, {100, 50}, {1, 1}, 90, {0, 10}, {110, 50}},
        {"turn about the centre",
         {0.5f, 0.5f},
         {40, 20},
         {100, 50},
         {1, 1},
         180,
         {40, 20},
         {80, 40}},
        {"negative scale mirrors", {0, 0}, {40, 20}, {0, 0}, {-1, 1}, 0, {10, 5}, {-10, 5}},
    };
    for (const Case& c : cases) {
        // Without a parent, world space shows this node's own transform alone.
        Node* node = Node::create();
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setPosition(c.position);
        node->setScale(c.scale.x, c.scale.y);
        node->setRotation(c.rotation);
        const Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f) << c.name;
        EXPECT_NEAR(world.y, c.world.y, 1e-3f) << c.name;
        // The way back needs an invertible transform, so no case may use a zero scale.
        const Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3f) << c.name;
        EXPECT_NEAR(back.y, c.local.y, 1e-3f) << c.name;
    }
}

TEST_F(NodeTest, TransformsComposeThroughTheTree) {
    Node* parent = Node::create();
    parent->setPosition(200, 300);
    parent->setRotation(90);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);

    const Vec2 world = child->convertToWorldSpace({0, 5});
    // Child space (0, 5) -> parent (10, 5) -> scaled (20, 10) -> turned clockwise (10, -20).
    EXPECT_NEAR(world.x, 210.0f, 1e-3f);
    // The parent's position comes last: (200, 300) + (10, -20) = (210, 280).
    EXPECT_NEAR(world.y, 280.0f, 1e-3f);

    const Rect box = parent->boundingBox();
    EXPECT_EQ(box, Rect(200, 300, 0, 0)) << "no content, no box";
    child->setContentSize({10, 4});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setRotation(90);
    // The box is in the parent's space, so the parent's scale of 2 doesn't show. The quarter turn
    // swaps 10 x 4 into 4 x 10, and the centred anchor keeps the middle at x = 10.
    const Rect turned = child->boundingBox();
    EXPECT_NEAR(turned.size.width, 4.0f, 1e-3f);
    EXPECT_NEAR(turned.size.height, 10.0f, 1e-3f);
    EXPECT_NEAR(turned.midX(), 10.0f, 1e-3f);
}

TEST_F(NodeTest, DisplayedOpacityMultipliesDownTheTree) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setOpacity(255);
    middle->setOpacity(128);
    leaf->setOpacity(128);
    // 255 leaves the value alone, then 128 * 128 / 255 = 64.25, shown as 64. The leaf's own
    // opacity stays as set.
    EXPECT_EQ(leaf->displayedOpacity(), 64);
    EXPECT_EQ(leaf->opacity(), 128);
    middle->setOpacity(0);
    EXPECT_EQ(leaf->displayedOpacity(), 0);
}

TEST_F(NodeTest, AFactoryNodeDiesAtTheFrameEndUnlessSomethingHoldsIt) {
    Scene* scene = headless.run(Scene::create());
    Node* orphan = Node::create();
    Node* child = Node::create();
    scene->addChild(child);
    // Weak pointers watch without keeping the nodes alive, so only the scene's hold on child tells
    // the two apart.
    const WeakPtr<Node> orphanWatch(orphan);
    const WeakPtr<Node> childWatch(child);
    EXPECT_FALSE(orphanWatch.expired()) << "alive until the frame ends";
    headless.step();
    EXPECT_TRUE(orphanWatch.expired());
    EXPECT_FALSE(childWatch.expired());
}

TEST_F(NodeTest, RemovingWithCleanupStopsTheSubtreeButAHeldNodeStaysValid) {
    Scene* scene = headless.run(Scene::create());
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int fired = 0;
    // An interval of 0 fires on each frame, so one step gives one call.
    child->schedule([&](float) { ++fired; }, 0.0f, "timer");
    child->runAction(MoveBy::create(1.0f, {60, 0}));
    headless.step();
    EXPECT_TRUE(child->isRunning());

    // Taken before the removal, because the scene's hold was the only one left after the step;
    // without it parent and child would be gone when checked below.
    RefPtr<Node> held(parent);
    parent->removeFromParent();
    // Several frames, so a surviving timer would push fired beyond 1.
    headless.step(5);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("timer"));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(held->childCount(), 1u);

    // Still usable: back in the scene it runs new work.
    scene->addChild(held.get());
    // Cleanup dropped the old timer, so it has to be scheduled anew.
    child->schedule([&](float) { ++fired; }, 0.0f, "timer");
    headless.step();
    EXPECT_EQ(fired, 2);
}

TEST_F(NodeTest, RemovingWithoutCleanupParksTheWorkUntilTheNodeIsBack) {
    Scene* scene = headless.run(Scene::create());
    Node* node = Node::create();
    scene->addChild(node);
    // 30 units in half a second is one unit per step at 60 steps a second: 10 steps reach x = 10,
    // and the 20 after the return finish the move.
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    headless.step(10);

    RefPtr<Node> held(node);
    node->removeFromParentAndCleanup(false);
    headless.step(10);
    EXPECT_NEAR(node->positionX(), 10.0f, 1e-3f) << "detached, it stands still";
    scene->addChild(node);
    headless.step(20);
    EXPECT_NEAR(node->positionX(), 30.0f, 1e-3f);
}

// Leaves its parent as it exits, the way a node that cleans up after itself might.
class LeavesOnExit : public Node {
public:
    void onExit() override {
        // The base exit runs first, so the node has already stopped running when it asks to leave.
        Node::onExit();
        removeFromParent();
    }
};

TEST_F(NodeTest, AChildThatLeavesInItsOwnExitIsCleanedUpSafely) {
    Scene* scene = headless.run(Scene::create());
    Node* parent = Node::create();
    scene->addChild(parent);
    const WeakPtr<Node> watch(createAutoreleased<LeavesOnExit>());
    parent->addChild(watch.get());
    // Ends the frame in which the node was made, leaving the parent as its owner.
    headless.step();
    // The exit calls removeFromParent() while this removal is still under way, so the parent meets
    // a nested removal of the same child.
    parent->removeChild(watch.get(), true);
    // The node may be gone already or await the frame end; expired() is asked first so that a dead
    // node isn't followed.
    EXPECT_TRUE(watch.expired() || watch.get()->parent() == nullptr);
    EXPECT_EQ(parent->childCount(), 0u);
    headless.step();
    EXPECT_TRUE(watch.expired());
}

TEST_F(NodeTest, EnteringAndLeavingFollowTheRunningScene) {
    Scene* scene = headless.run(Scene::create());
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setTag(7);
    parent->addChild(child);
    // Having a parent isn't enough: the child runs once its topmost ancestor joins the running
    // scene.
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(parent->getChildByTag(7), child);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(NodeTest, AddingANodeTwiceOrUnderItselfIsRefused) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    Node* other = Node::create();
    other->addChild(child);
    // Accepting this would close a loop, and a walk down the tree would not end.
    child->addChild(parent);
    parent->addChild(nullptr);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(other->childCount(), 0u);
    EXPECT_EQ(child->childCount(), 0u);
    // One line for each refusal: a child that has a parent, an ancestor, and null.
    EXPECT_EQ(headless.countLogLines("addChild"), 3u);
}

}  // namespace
}  // namespace engine
