/*
 * Runs an inner action again and again, either a set number of times within one duration or
 * without end. Both classes drive the inner action's start, update and stop themselves, and both
 * have to cope with an inner action that stops the whole repeat from within. Repeat works from its
 * share of the total time, whereas RepeatForever passes the time step on and carries the surplus
 * into the next run.
 */
#include "engine/action/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/TimeTolerance.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        log(LogLevel::Warning, "Action", "Repeat of a null action");
        return nullptr;
    }
    return createWith<Repeat>([&](Repeat& repeat) {
        repeat.inner_ = action;
        repeat.times_ = times;
        // Zero times gives a zero duration, and update then never starts the inner action.
        repeat.initWithDuration(action->duration() * static_cast<float>(times));
        return true;
    });
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed != nullptr ? create(reversed, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::update(float t) {
    const float length = inner_->duration();
    // Runs of the inner action so far, and how much float drift counts as a whole run.
    const float runs = t * static_cast<float>(times_);
    const float tolerance = length > 0.0f ? kTimeTolerance / length : 0.0f;
    // A long step may finish several runs, and each still gets its start, update(1) and stop. With
    // three runs, t = 0.7 makes 2.1 runs: two are completed and the third is shown at 0.1.
    while (completed_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target());
            innerStarted_ = true;
        }
        // At t = 1 all remaining runs count as reached, whatever rounding did to the product.
        const bool reached = t >= 1.0f || runs >= static_cast<float>(completed_ + 1) - tolerance;
        inner_->update(reached ? 1.0f
                               : std::clamp(runs - static_cast<float>(completed_), 0.0f, 1.0f));
        // The inner update may stop this action, as a CallFunc can. The null target then ends the
        // loop before the inner action is stopped twice or started without a target.
        if (target() == nullptr || !reached) {
            return;
        }
        // Cleared before the inner stop, so a call to this class's stop from there doesn't stop
        // the inner action again.
        innerStarted_ = false;
        inner_->stop();
        ++completed_;
    }
}

void Repeat::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) {
        log(LogLevel::Warning, "Action", "RepeatForever of a null action");
        return nullptr;
    }
    return createWith<RepeatForever>([&](RepeatForever& repeat) {
        repeat.inner_ = action;
        return true;
    });
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed != nullptr ? create(reversed) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    while (target() != nullptr && inner_->isDone()) {
        // Must be read before the restart, which sets the inner clock to zero. An inner action of
        // 0.5 s stepped by 1.2 s leaves 0.7, then 0.2 after another full run, so no time is lost.
        const float overshoot = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->startWithTarget(target());
        // An inner action of no length runs once per step instead of spinning.
        if (inner_->duration() <= kTimeTolerance) {
            return;
        }
        // An inner action can be done slightly before its full duration, within the tolerance,
        // which makes the overshoot negative; time must not run backwards.
        inner_->step(std::max(overshoot, 0.0f));
    }
}

void RepeatForever::update(float t) {
    inner_->update(t);
}

void RepeatForever::stop() {
    // Without a target the inner action isn't running, so it is left alone.
    if (target() != nullptr) {
        inner_->stop();
    }
    Action::stop();
}

}  // namespace engine
