#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class RenderQueue;

// A member of the scene graph.
//
// Space: `position` is where the anchor point (a fraction of the content size) lies in the
// parent's space; rotation is in degrees, positive turns clockwise on screen. Children are kept
// in z-order, ties in the order they were added; a node draws itself after its negative-z
// children and before the others. A parent holds a reference to each child.
//
// Life: a node is running while it is part of the running scene (onEnter .. onExit). Its
// actions, timers and touch listeners work only while it runs and is not paused. Removing a
// node with clean-up stops them for good; a removed node that is still referenced stays valid.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    virtual bool init();

    // ---- Tree
    // Adds a child that has no parent; it enters at once when this node runs.
    virtual void addChild(Node* child, int localZOrder = 0, int tag = kInvalidTag);
    // Exits the child and, with clean-up, stops its actions, timers and listeners.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // First direct child with the tag or name, or null.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    // In z-order.
    [[nodiscard]] const std::vector<Node*>& children() const { return children_; }
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] Node* parent() const { return parent_; }
    // Moves a child among its siblings; it goes after the others of its new z.
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int localZOrder);
    [[nodiscard]] int localZOrder() const { return localZOrder_; }

    // ---- Identity
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int tag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    [[nodiscard]] const std::string& name() const { return name_; }

    // ---- Geometry
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    [[nodiscard]] Vec2 position() const { return position_; }
    [[nodiscard]] float positionX() const { return position_.x; }
    [[nodiscard]] float positionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Vec2 anchorPoint() const { return anchorPoint_; }
    virtual void setContentSize(Size size);
    [[nodiscard]] Size contentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale; callers that scale per axis read scaleX and scaleY.
    [[nodiscard]] float scale() const { return scaleX_; }
    [[nodiscard]] float scaleX() const { return scaleX_; }
    [[nodiscard]] float scaleY() const { return scaleY_; }
    void setRotation(float degrees);
    [[nodiscard]] float rotation() const { return rotation_; }

    // ---- Look
    // An invisible node hides its whole subtree and takes no touches.
    void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    // 0..255. What a node draws with is its displayed opacity: its own times its ancestors'.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    [[nodiscard]] std::uint8_t opacity() const { return opacity_; }
    [[nodiscard]] std::uint8_t displayedOpacity() const;
    // A tint multiplied into what the node draws (not passed to children).
    virtual void setColor(Color3B color) { color_ = color; }
    [[nodiscard]] Color3B color() const { return color_; }

    // ---- Transforms
    [[nodiscard]] const AffineTransform& nodeToParentTransform() const;
    [[nodiscard]] AffineTransform parentToNodeTransform() const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle's bounds in the parent's space.
    [[nodiscard]] Rect boundingBox() const;

    // ---- Life
    virtual void onEnter();
    virtual void onExit();
    // Stops this subtree's actions, timers and listeners.
    virtual void cleanup();
    [[nodiscard]] bool isRunning() const { return running_; }

    // ---- Actions (through the director's action manager)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t numberOfRunningActions() const;

    // ---- Timers (through the director's scheduler)
    // Calls update(dt) every step.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every `interval` seconds (0: every step), handed the time since the last firing.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Once, after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    // Timers and the per-step update.
    void unscheduleAllCallbacks();
    [[nodiscard]] bool isScheduled(const std::string& key) const;

    // Pauses this node's actions, timers and touch listeners (not its children's).
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }

    // ---- Drawing
    // Draws the visible subtree in z-order.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentToWorld);
    // Draws this node alone; nodes that show something override it.
    virtual void draw(RenderQueue& queue, const AffineTransform& nodeToWorld);

protected:
    ~Node() override;

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void applyPauseState();
    void markTransformDirty() { transformDirty_ = true; }

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // Each retained.
    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
};

}  // namespace engine
