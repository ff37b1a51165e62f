/*
 * Combines actions into one interval action, either in a row or side by side. Each update turns
 * the normalised time into seconds, maps those to a member's own time from 0 to 1, and gives a
 * member that has reached its end a last update at exactly 1 before stopping it. Sequence starts a
 * member only when its turn comes, while Spawn starts them all together. Both keep track of which
 * members still run, so that stop() reaches just those.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/TimeTolerance.h"

namespace engine {

namespace {
// The member's normalised time when the whole action is at `time` seconds.
float localTime(const FiniteTimeAction& action, float begin, float time) {
    // An instant member has no length to divide by, so it counts as complete.
    if (action.duration() <= 0.0f) {
        return 1.0f;
    }
    return std::clamp((time - begin) / action.duration(), 0.0f, 1.0f);
}

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                            const char* kind) {
    std::vector<FiniteTimeAction*> members;
    for (FiniteTimeAction* action : actions) {
        if (action != nullptr) {
            members.push_back(action);
        } else {
            log(LogLevel::Warning, "Action", "%s: a null member is skipped", kind);
        }
    }
    return members;
}
}  // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWith<Sequence>([&](Sequence& sequence) {
        sequence.init(withoutNulls(actions, "Sequence"));
        return true;
    });
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) {
        actions_.emplace_back(action);
        total += action->duration();
        // Running totals: durations 1, 0 and 2 give ends 1, 1 and 3, so the instant member ends at
        // the moment it begins.
        ends_.push_back(total);
    }
    return initWithDuration(total);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* member = (*it)->reverse();
        // One member that cannot be reversed makes the whole sequence irreversible, since create
        // would otherwise skip the null and play an incomplete reverse.
        if (member == nullptr) {
            return nullptr;
        }
        reversed.push_back(member);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const float time = t * duration();
    // One update may finish several members. With ends 1, 1 and 3, a step to 1.5 seconds completes
    // the first two and leaves the third at 0.25.
    while (current_ < actions_.size()) {
        FiniteTimeAction& member = *actions_[current_];
        // Starting late lets a member read the target's state as the members before it left it.
        if (!currentStarted_) {
            member.startWithTarget(target());
            currentStarted_ = true;
        }
        // At t = 1 every remaining member is finished whatever the rounding of the summed times;
        // before that, the tolerance absorbs small float errors at a boundary.
        const bool reached = t >= 1.0f || time >= ends_[current_] - kTimeTolerance;
        const float begin = ends_[current_] - member.duration();
        member.update(reached ? 1.0f : localTime(member, begin, time));
        // A member's callback may have stopped this sequence (its target removed, say).
        if (target() == nullptr || !reached) {
            return;
        }
        // Cleared before member.stop(), so that a stop() of the sequence made during that call
        // does not stop the member a second time.
        currentStarted_ = false;
        member.stop();
        ++current_;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWith<Spawn>([&](Spawn& spawn) {
        spawn.init(withoutNulls(actions, "Spawn"));
        return true;
    });
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        actions_.emplace_back(action);
        // The longest member sets the length; shorter ones finish early and are skipped from then
        // on.
        longest = std::max(longest, action->duration());
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions_) {
        FiniteTimeAction* member = action->reverse();
        if (member == nullptr) {
            return nullptr;
        }
        // Played backwards, a shorter member ends with the spawn instead of starting with it.
        const float wait = duration() - action->duration();
        reversed.push_back(wait > kTimeTolerance
                               ? Sequence::create(DelayTime::create(wait), member)
                               : member);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    const float time = t * duration();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction& member = *actions_[i];
        const bool reached = t >= 1.0f || time >= member.duration() - kTimeTolerance;
        member.update(reached ? 1.0f : localTime(member, 0.0f, time));
        // The member's update may have stopped the spawn, and stop() has then dealt with the
        // remaining members already.
        if (target() == nullptr) {
            return;
        }
        if (reached) {
            finished_[i] = true;
            member.stop();
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            // Marked before the call, so a nested stop() passes over this member.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

}  // namespace engine
