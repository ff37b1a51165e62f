/*
 * Implements the scene tree: ownership of children, their order, transforms, entering and leaving
 * the running scene, and drawing. Actions and timers are handed to the runtime's managers with
 * this node as target, together with a paused state made from paused_ and running_. Entering,
 * leaving and clean-up walk a held copy of the children, because callbacks may change the tree.
 * Geometry setters just mark the local matrix stale, and it is rebuilt when next asked for.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scheduler.h"

namespace engine {

namespace {
constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

// The children as they are now, held, for walks whose callbacks may change the tree.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}
}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

// The subclasses here call this before their own set-up and give up when it returns false.
bool Node::init() {
    return true;
}

Node::~Node() {
    Runtime& runtime = Runtime::instance();
    // The managers know this node by its address, so its entries must go before the memory does.
    runtime.scheduler().unscheduleAllForTarget(this);
    runtime.actionManager().forgetTarget(this);
    runtime.nodeEnded(this);
    for (Node* child : children_) {
        // A child referenced elsewhere outlives this release and must not keep a pointer to a dead
        // parent.
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- Tree

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) {
        log(LogLevel::Warning, "Node", "addChild: no child");
        return;
    }
    if (child->parent_ != nullptr) {
        log(LogLevel::Warning, "Node", "addChild: the child already has a parent");
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused as well. A cycle would
    // make the parent walks, such as nodeToWorldTransform, run without end.
    for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            log(LogLevel::Warning, "Node", "addChild: a node cannot hold its own ancestor");
            return;
        }
    }
    child->retain();
    child->localZOrder_ = localZOrder;
    // The default tag leaves one set earlier with setTag in place, whereas the z-order is
    // overwritten even by its default.
    if (tag != kInvalidTag) {
        child->tag_ = tag;
    }
    child->parent_ = this;
    insertChild(child);
    // Comes last, so onEnter finds the child already linked, ordered and retained.
    if (running_) {
        child->onEnter();
    }
}

void Node::insertChild(Node* child) {
    // upper_bound lands after equal values: with siblings at 0, 0 and 5, a new child at 0 goes to
    // index 2. It needs children_ sorted already.
    auto position =
        std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                         [](int z, const Node* sibling) { return z < sibling->localZOrder_; });
    children_.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child->parent_ == this) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child's exit may remove it, dropping the last reference before its clean-up.
    const RefPtr<Node> keep(child);
    // Exit and clean-up run while the child is still linked, so its overrides can reach parent().
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The child's own exit may already have taken it away.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Without this test, a child that removed itself would be released twice, and one moved to
    // another parent would lose its new link.
    if (child->parent_ != this || it == children_.end()) {
        return;
    }
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // No match gives null, which removeChild ignores.
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Children added by callbacks during the walk are not in the copy and stay.
    for (const RefPtr<Node>& child : snapshot(children_)) {
        removeChild(child.get(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // The same z keeps the child's place among its ties.
    if (it == children_.end() || child->localZOrder_ == localZOrder) {
        return;
    }
    // Taken out before its z changes, so the remaining list is sorted when insertChild searches
    // it. The parent's reference carries over, with no retain or release.
    children_.erase(it);
    child->localZOrder_ = localZOrder;
    insertChild(child);
}

void Node::setLocalZOrder(int localZOrder) {
    if (parent_ != nullptr) {
        parent_->reorderChild(this, localZOrder);
    } else {
        // Without a parent the value is just stored, and a later addChild replaces it with its own
        // argument.
        localZOrder_ = localZOrder;
    }
}

// ---- Geometry

void Node::setPosition(Vec2 position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size shifts the matrix too.
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, scaleY_);
}

void Node::setScaleY(float scaleY) {
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

std::uint8_t Node::displayedOpacity() const {
    unsigned value = opacity_;
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // Rounds down at each level: 128 under a parent at 128 gives 16384 / 255 = 64. A factor of
        // 255 changes nothing, and the result stays within 0 to 255.
        value = value * ancestor->opacity_ / 255u;
    }
    return static_cast<std::uint8_t>(value);
}

// ---- Transforms

const AffineTransform& Node::nodeToParentTransform() const {
    // The cache covers just this node's own matrix. World transforms are composed on request, so
    // moving a parent needs no marking of its descendants.
    if (transformDirty_) {
        // Anchor to the origin, scale, turn (clockwise on screen is negative in y-up space),
        // then move the anchor to the position.
        const float radians = -rotation_ * kRadiansPerDegree;
        const float cosine = rotation_ == 0.0f ? 1.0f : std::cos(radians);
        const float sine = rotation_ == 0.0f ? 0.0f : std::sin(radians);
        // At 90 degrees the cosine is about 0 and the sine -1, so a is 0 and b is -scaleX_: the
        // node's right side points down, a clockwise turn.
        transform_.a = cosine * scaleX_;
        transform_.b = sine * scaleX_;
        transform_.c = -sine * scaleY_;
        transform_.d = cosine * scaleY_;
        const float anchorX = anchorPoint_.x * contentSize_.width;
        const float anchorY = anchorPoint_.y * contentSize_.height;
        // Chosen so that the anchor lands on the position. For size 100 by 50, anchor (0.5, 0.5),
        // scale 2, no rotation and position (200, 100), tx is 200 - 2 * 50 = 100 and ty is 100 - 2
        // * 25 = 50.
        transform_.tx = position_.x - (transform_.a * anchorX + transform_.c * anchorY);
        transform_.ty = position_.y - (transform_.b * anchorX + transform_.d * anchorY);
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // Composed from the inside out, up to and including the root's own transform; the order
        // matters because transforms do not commute.
        transform = transform.followedBy(ancestor->nodeToParentTransform());
    }
    return transform;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    const AffineTransform& transform = nodeToParentTransform();
    // Rotation or a negative scale can make any corner the extreme one, so the bounds need all
    // four. A 100 by 50 node turned 90 degrees is bounded by 50 by 100.
    const Vec2 corners[] = {transform.apply({0.0f, 0.0f}),
                            transform.apply({contentSize_.width, 0.0f}),
                            transform.apply({0.0f, contentSize_.height}),
                            transform.apply({contentSize_.width, contentSize_.height})};
    return boundingRect(corners);
}

// ---- Life

void Node::onEnter() {
    // Set before the walk, so a child added by a callback enters through addChild. The running_
    // test below then keeps a child from entering twice, and the parent test skips one removed
    // meanwhile.
    running_ = true;
    applyPauseState();
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    // Children leave before their parent, the reverse of entering.
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
    running_ = false;
    applyPauseState();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Runtime::instance().nodeEnded(this);
    // Goes through the whole subtree, whether or not the nodes are running.
    for (const RefPtr<Node>& child : snapshot(children_)) {
        child->cleanup();
    }
}

void Node::applyPauseState() {
    // Two independent reasons to pause: resume() on a node outside the running scene changes
    // paused_, but its timers and actions wait until onEnter.
    const bool paused = paused_ || !running_;
    Runtime& runtime = Runtime::instance();
    runtime.scheduler().setTargetPaused(this, paused);
    runtime.actionManager().setTargetPaused(this, paused);
}

void Node::pause() {
    paused_ = true;
    applyPauseState();
}

void Node::resume() {
    paused_ = false;
    applyPauseState();
}

// ---- Actions

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        log(LogLevel::Warning, "Node", "runAction: no action");
        return nullptr;
    }
    // The same condition as applyPauseState, so an action given to a node before it enters starts
    // out paused. The scheduling calls below pass it too.
    Runtime::instance().actionManager().addAction(action, this, paused_ || !running_);
    return action;
}

void Node::stopAllActions() {
    Runtime::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // Actions that belong to another node are left alone.
    if (action != nullptr && action->target() == this) {
        Runtime::instance().actionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    Runtime::instance().actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Runtime::instance().actionManager().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    return Runtime::instance().actionManager().numberOfRunningActionsInTarget(this);
}

// ---- Timers

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare this; the destructor unschedules the target, so the timer does not
    // outlive the node.
    Runtime::instance().scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, paused_ || !running_);
}

void Node::unscheduleUpdate() {
    Runtime::instance().scheduler().unscheduleUpdate(this);
}

void Node::update(float) {
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Runtime::instance().scheduler().schedule(std::move(callback), this, interval,
                                             Scheduler::kRepeatForever, paused_ || !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 1 with the delay as the interval makes the single firing.
    Runtime::instance().scheduler().schedule(std::move(callback), this, delay, 1,
                                             paused_ || !running_, key);
}

void Node::unschedule(const std::string& key) {
    Runtime::instance().scheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Runtime::instance().scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Runtime::instance().scheduler().isScheduled(key, this);
}

// ---- Drawing

void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld) {
    if (!visible_) {
        return;
    }
    // Builds on the parent's finished matrix, so one composition per node replaces the climb that
    // nodeToWorldTransform makes.
    const AffineTransform nodeToWorld = nodeToParentTransform().followedBy(parentToWorld);
    std::size_t i = 0;
    // Relies on the z-order: with children at -2, -1, 0 and 3 this stops at index 2, the node
    // draws itself, and the second loop goes on from there. Both loops read the live list, so code
    // run while drawing must not add, remove or reorder these children.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(queue, nodeToWorld);
    }
    draw(queue, nodeToWorld);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(queue, nodeToWorld);
    }
}

// Empty, so a plain node serves as a group that places its children.
void Node::draw(RenderQueue&, const AffineTransform&) {
}

}  // namespace engine
