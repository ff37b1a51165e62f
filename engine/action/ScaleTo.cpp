/*
 * Scales a node by moving each axis in a straight line from the scale read at the start to an end
 * scale. ScaleTo has its end scale from creation, whereas ScaleBy computes it in startWithTarget
 * and then relies on the inherited update.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWith<ScaleTo>([&](ScaleTo& action) {
        action.initWithDuration(duration);
        action.setEndScale(scaleX, scaleY);
        return true;
    });
}

ScaleTo* ScaleTo::clone() const {
    return create(duration(), endScaleX_, endScaleY_);
}

ScaleTo* ScaleTo::reverse() const {
    return nullptr;
}

void ScaleTo::setEndScale(float scaleX, float scaleY) {
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->scaleX();
    startScaleY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (Node* node = target()) {
        node->setScale(startScaleX_ + (endScaleX_ - startScaleX_) * t,
                       startScaleY_ + (endScaleY_ - startScaleY_) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createWith<ScaleBy>([&](ScaleBy& action) {
        action.initWithDuration(duration);
        action.factorX_ = factorX;
        action.factorY_ = factorY;
        return true;
    });
}

ScaleBy* ScaleBy::clone() const {
    return create(duration(), factorX_, factorY_);
}

ScaleBy* ScaleBy::reverse() const {
    // Reversing divides by the factor, so 4 becomes 0.25. A factor of 0 has no reciprocal and
    // stays 0, which avoids dividing by zero.
    return create(duration(), factorX_ != 0.0f ? 1.0f / factorX_ : 0.0f,
                  factorY_ != 0.0f ? 1.0f / factorY_ : 0.0f);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The product uses the target's scale at this start, so running the same action again
    // multiplies again: factor 2 takes scale 1 to 2, and the next run takes 2 to 4.
    setEndScale(target->scaleX() * factorX_, target->scaleY() * factorY_);
}

}  // namespace engine
