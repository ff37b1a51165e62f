/*
 * Keeps the clock of timed actions: step adds up the time and passes update its share of the
 * duration, and each start sets the clock back to zero.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>

#include "engine/runtime/TimeTolerance.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration counts as zero, so the action is done on its first step.
    setDuration(std::max(duration, 0.0f));
    elapsed_ = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Leaving here also keeps a zero duration away from the division below.
    if (isDone()) {
        update(1.0f);
        return;
    }
    update(std::clamp(static_cast<float>(elapsed_ / duration()), 0.0f, 1.0f));
}

bool ActionInterval::isDone() const {
    return elapsed_ >= static_cast<double>(duration()) - kTimeTolerance;
}

DelayTime* DelayTime::create(float duration) {
    return createWith<DelayTime>([&](DelayTime& action) {
        action.initWithDuration(duration);
        return true;
    });
}

DelayTime* DelayTime::clone() const {
    return create(duration());
}

DelayTime* DelayTime::reverse() const {
    return create(duration());
}

void DelayTime::update(float) {
}

}  // namespace engine
