/*
 * Turns a node by writing its start angle plus the share t of a fixed turn on each update. Both
 * actions read the start angle in startWithTarget, so that has to run before update. RotateTo also
 * works out its turn there, while RotateBy is given it at creation and can therefore be reversed
 * by negating it.
 */
#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// The same angle within [-180, 180).
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument, so a negative remainder is moved up one full
    // turn.
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped - 180.0f;
}
}  // namespace

RotateTo* RotateTo::create(float duration, float degrees) {
    return createWith<RotateTo>([&](RotateTo& action) {
        action.initWithDuration(duration);
        action.endAngle_ = degrees;
        return true;
    });
}

RotateTo* RotateTo::clone() const {
    return create(duration(), endAngle_);
}

RotateTo* RotateTo::reverse() const {
    return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->rotation();
    // From 350 to 10 the difference of -340 wraps to 20, so the node ends at 370 rather than
    // turning back. A difference of 180 wraps to -180.
    turn_ = wrapDegrees(endAngle_ - startAngle_);
}

void RotateTo::update(float t) {
    if (Node* node = target()) {
        node->setRotation(startAngle_ + turn_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createWith<RotateBy>([&](RotateBy& action) {
        action.initWithDuration(duration);
        action.turn_ = degrees;
        return true;
    });
}

RotateBy* RotateBy::clone() const {
    return create(duration(), turn_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration(), -turn_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->rotation();
}

void RotateBy::update(float t) {
    if (Node* node = target()) {
        node->setRotation(startAngle_ + turn_ * t);
    }
}

}  // namespace engine
