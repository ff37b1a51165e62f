/*
 * Moves a node along a cubic curve by placing it at the start position plus the curve's offset at
 * t. BezierTo reuses this by turning its absolute points into offsets whenever it starts.
 */
#include "engine/action/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
// The cubic curve from the origin through c1 and c2 to `end`.
Vec2 bezierAt(const BezierConfig& config, float t) {
    // The curve starts at the origin, so the start point's term drops out. At t = 0.5 the control
    // points weigh 0.375 each and the end 0.125.
    const float u = 1.0f - t;
    return config.controlPoint1 * (3.0f * u * u * t) + config.controlPoint2 * (3.0f * u * t * t) +
           config.endPosition * (t * t * t);
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createWith<BezierBy>([&](BezierBy& action) {
        action.initWithDuration(duration);
        action.config_ = config;
        return true;
    });
}

BezierBy* BezierBy::clone() const {
    return create(duration(), config_);
}

// The control points swap places: with points (20, 50) and (80, 50) and end (100, 0), the reverse
// has (-20, 50), (-80, 50) and (-100, 0).
BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end back to its start, relative to the end.
    const BezierConfig reversed{config_.controlPoint2 - config_.endPosition,
                                config_.controlPoint1 - config_.endPosition, -config_.endPosition};
    return create(duration(), reversed);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->position();
    previousPosition_ = startPosition_;
}

void BezierBy::update(float t) {
    Node* node = target();
    if (node == nullptr) {
        return;
    }
    // Adds whatever moved the node since the last update to the start, so the rest of the curve
    // shifts with it.
    startPosition_ += node->position() - previousPosition_;
    const Vec2 next = startPosition_ + bezierAt(config_, t);
    node->setPosition(next);
    previousPosition_ = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createWith<BezierTo>([&](BezierTo& action) {
        action.initWithDuration(duration);
        action.absolute_ = config;
        return true;
    });
}

BezierTo* BezierTo::clone() const {
    return create(duration(), absolute_);
}

BezierBy* BezierTo::reverse() const {
    return nullptr;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // absolute_ itself stays unchanged, so a repeated run works out its offsets afresh from where
    // the node then is.
    const Vec2 start = target->position();
    setConfig({absolute_.controlPoint1 - start, absolute_.controlPoint2 - start,
               absolute_.endPosition - start});
}

}  // namespace engine
