#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

// A window of `viewSize` (from its lower left) onto a larger container that the finger drags.
//
// The container's position is the content offset: (0, 0) puts the content's lower left at the
// view's lower left, so the offset runs from (view − content) up to (0, 0) per axis. Drawing is
// clipped to the view. A drag moves the content with the finger (beyond the ends at half
// speed), keeps moving after release and slows down, and springs back inside the ends.
//
// Touches: the view sees every touch that begins inside it before its content does, without
// swallowing it, so a tap still reaches a menu in the content; once the finger has moved
// kDragThreshold points the touch becomes a drag and the content's listeners get it cancelled.
// Content outside the view takes no touches (see TouchGate).
class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr float kDragThreshold = 8.0f;  // Points before a touch is a drag.
    static constexpr float kAnimatedOffsetSeconds = 0.15f;

    // A plain node as the container when none is given.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool initWithViewSize(Size viewSize, Node* container);

    void setViewSize(Size viewSize) { viewSize_ = viewSize; }
    [[nodiscard]] Size viewSize() const { return viewSize_; }
    // The container's size: how much there is to scroll through.
    void setContentSize(Size size) override;
    // Replaces the content; the new container is anchored at its lower left at offset (0, 0).
    void setContainer(Node* container);
    [[nodiscard]] Node* container() const { return container_; }
    void setDirection(Direction direction) { direction_ = direction; }
    [[nodiscard]] Direction direction() const { return direction_; }
    // Off: the content stops hard at the ends instead of stretching past them and springing back.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    [[nodiscard]] bool isBounceable() const { return bounceable_; }

    // Stops any motion, then places the content at once or within kAnimatedOffsetSeconds.
    // Kept between the ends.
    void setContentOffset(Vec2 offset, bool animated = false);
    [[nodiscard]] Vec2 contentOffset() const;
    [[nodiscard]] Vec2 minContainerOffset() const;
    [[nodiscard]] Vec2 maxContainerOffset() const;
    // A finger is dragging the content.
    [[nodiscard]] bool isDragging() const { return dragging_; }
    // The content moves on its own: inertia, springing back or an animated offset.
    [[nodiscard]] bool isMoving() const { return decelerating_ || animating_; }
    [[nodiscard]] bool viewContainsWorldPoint(Vec2 worldPoint) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld) override;

protected:
    ~ScrollView() override = default;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded();
    void moveContent(Vec2 delta);
    void decelerate(float dt);
    [[nodiscard]] Vec2 clampToEnds(Vec2 offset) const;
    [[nodiscard]] Vec2 directionMask() const;

    Node* container_ = nullptr;  // A child, so held.
    // Front-most child that carries the touch listener, so the view sees touches before its
    // content does.
    Node* touchProxy_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;
    Size viewSize_;
    Direction direction_ = Direction::Vertical;
    bool bounceable_ = true;

    bool tracking_ = false;
    bool dragging_ = false;
    int touchId_ = 0;
    Vec2 lastTouch_;
    Vec2 lastStepOffset_;
    Vec2 velocity_;  // Points per second.
    bool decelerating_ = false;

    bool animating_ = false;
    float animationTime_ = 0.0f;
    Vec2 animationFrom_;
    Vec2 animationTo_;
};

}  // namespace engine
