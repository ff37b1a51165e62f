#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderQueue.h"
#include "engine/widgets/private/TouchGate.h"

namespace engine {

namespace {
// Per step of 1/60 s: the share of speed kept while coasting, and while past an end.
constexpr float kFriction = 0.95f;
constexpr float kPastEndDamping = 0.6f;
// Per step: the share of the distance back to an end that the spring closes.
constexpr float kSpring = 0.2f;
// Below this speed (points per second) coasting stops; closer than this to an end, it snaps.
constexpr float kStopSpeed = 10.0f;
constexpr float kSnapDistance = 0.5f;

// Per step of 1/60 s, so that the motion does not depend on the step length.
float perStep(float factor, float dt) {
    return std::pow(factor, dt * 60.0f);
}

// One axis of coasting: moves by the speed, slows down, springs back from past an end.
// True while it still moves.
bool coast(float& offset, float& speed, float low, float high, bool bounceable, float dt) {
    if (std::fabs(speed) < kStopSpeed && offset >= low && offset <= high) {
        speed = 0.0f;
        return false;
    }
    offset += speed * dt;
    const float end = std::clamp(offset, low, high);
    if (!bounceable && end != offset) {
        offset = end;
        speed = 0.0f;
        return false;
    }
    if (end == offset) {
        speed *= perStep(kFriction, dt);
        if (std::fabs(speed) < kStopSpeed) {
            speed = 0.0f;
            return false;
        }
        return true;
    }
    speed *= perStep(kPastEndDamping, dt);
    offset += (end - offset) * (1.0f - perStep(1.0f - kSpring, dt));
    if (std::fabs(end - offset) < kSnapDistance && std::fabs(speed) < kStopSpeed) {
        offset = end;
        speed = 0.0f;
        return false;
    }
    return true;
}
}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createWith<ScrollView>(
        [&](ScrollView& view) { return view.initWithViewSize(viewSize, container); });
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Node::init()) {
        return false;
    }
    viewSize_ = viewSize;
    setContainer(container != nullptr ? container : Node::create());
    touchProxy_ = Node::create();
    addChild(touchProxy_, std::numeric_limits<int>::max());
    listener_ = EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = [this](const Touch& touch) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](const Touch& touch) { touchMoved(touch); };
    listener_->onTouchEnded = [this](const Touch&) { touchEnded(); };
    listener_->onTouchCancelled = [this](const Touch&) { touchEnded(); };
    return true;
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    container_->setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (container == nullptr || container == container_) {
        return;
    }
    if (container_ != nullptr) {
        removeChild(container_, true);
    }
    container_ = container;
    container_->setAnchorPoint({0.0f, 0.0f});
    container_->setPosition(0.0f, 0.0f);
    addChild(container_, 0);
    Node::setContentSize(container_->contentSize());
}

void ScrollView::onEnter() {
    Node::onEnter();
    // Clean-up unregisters the listener and the update; a view that comes back starts them again.
    if (!listener_->isRegistered()) {
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                           touchProxy_);
    }
    scheduleUpdate();
}

void ScrollView::onExit() {
    tracking_ = false;
    dragging_ = false;
    Node::onExit();
}

Vec2 ScrollView::directionMask() const {
    switch (direction_) {
        case Direction::Horizontal:
            return {1.0f, 0.0f};
        case Direction::Vertical:
            return {0.0f, 1.0f};
        case Direction::Both:
            break;
    }
    return {1.0f, 1.0f};
}

Vec2 ScrollView::contentOffset() const {
    return container_->position();
}

Vec2 ScrollView::maxContainerOffset() const {
    // Content smaller than the view rests at the view's top left.
    const Vec2 low = minContainerOffset();
    return {std::max(low.x, 0.0f), std::max(low.y, 0.0f)};
}

Vec2 ScrollView::minContainerOffset() const {
    const Size content = container_->contentSize();
    const float low = viewSize_.height - content.height * container_->scaleY();
    return {std::min(0.0f, viewSize_.width - content.width * container_->scaleX()), low};
}

Vec2 ScrollView::clampToEnds(Vec2 offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    decelerating_ = false;
    velocity_ = {};
    const Vec2 target = clampToEnds(offset);
    animating_ = animated;
    if (animated) {
        animationTime_ = 0.0f;
        animationFrom_ = contentOffset();
        animationTo_ = target;
        return;
    }
    container_->setPosition(target);
}

bool ScrollView::viewContainsWorldPoint(Vec2 worldPoint) const {
    return Rect(0.0f, 0.0f, viewSize_.width, viewSize_.height)
        .containsPoint(convertToNodeSpace(worldPoint));
}

// ---- Touches

bool ScrollView::touchBegan(const Touch& touch) {
    if (tracking_ || !touchReaches(*touchProxy_, touch.location())) {
        return false;
    }
    // The finger catches content that is still moving.
    animating_ = false;
    decelerating_ = false;
    velocity_ = {};
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch.id();
    lastTouch_ = touch.location();
    lastStepOffset_ = contentOffset();
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (!tracking_ || touch.id() != touchId_) {
        return;
    }
    if (!dragging_) {
        if (touch.location().distance(touch.startLocation()) < kDragThreshold) {
            return;
        }
        dragging_ = true;
        EventDispatcher::instance().cancelTouchBelow(listener_.get(), touch.id());
    }
    const Vec2 delta = touch.location() - lastTouch_;
    lastTouch_ = touch.location();
    moveContent({delta.x * directionMask().x, delta.y * directionMask().y});
}

void ScrollView::touchEnded() {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    dragging_ = false;
    // Coasting also brings content left past an end back inside.
    decelerating_ = true;
}

void ScrollView::moveContent(Vec2 delta) {
    const Vec2 current = contentOffset();
    Vec2 next = current + delta;
    const Vec2 inside = clampToEnds(next);
    if (!bounceable_) {
        next = inside;
    } else {
        // Past an end the content follows the finger at half speed.
        if (inside.x != next.x) {
            next.x = current.x + delta.x * 0.5f;
        }
        if (inside.y != next.y) {
            next.y = current.y + delta.y * 0.5f;
        }
    }
    container_->setPosition(next);
}

// ---- Motion

void ScrollView::update(float dt) {
    if (animating_) {
        animationTime_ += dt;
        const float t = std::min(animationTime_ / kAnimatedOffsetSeconds, 1.0f);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        container_->setPosition(animationFrom_ + (animationTo_ - animationFrom_) * eased);
        animating_ = t < 1.0f;
    } else if (dragging_) {
        // The speed of the last few steps, so that a finger that stops before lifting
        // throws nothing.
        const Vec2 offset = contentOffset();
        velocity_ = velocity_ * 0.4f + (offset - lastStepOffset_) * (0.6f / dt);
        lastStepOffset_ = offset;
    } else if (decelerating_) {
        decelerate(dt);
    }
}

void ScrollView::decelerate(float dt) {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    const Vec2 mask = directionMask();
    Vec2 offset = contentOffset();
    Vec2 speed{velocity_.x * mask.x, velocity_.y * mask.y};
    const bool movingX = coast(offset.x, speed.x, low.x, high.x, bounceable_, dt);
    const bool movingY = coast(offset.y, speed.y, low.y, high.y, bounceable_, dt);
    velocity_ = speed;
    container_->setPosition(offset);
    decelerating_ = movingX || movingY;
}

// ---- Drawing

void ScrollView::visit(RenderQueue& queue, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    const AffineTransform nodeToWorld = nodeToParentTransform().followedBy(parentToWorld);
    const Vec2 corners[] = {nodeToWorld.apply({0.0f, 0.0f}),
                            nodeToWorld.apply({viewSize_.width, 0.0f}),
                            nodeToWorld.apply({0.0f, viewSize_.height}),
                            nodeToWorld.apply({viewSize_.width, viewSize_.height})};
    queue.pushClip(boundingRect(corners));
    Node::visit(queue, parentToWorld);
    queue.popClip();
}

}  // namespace engine
