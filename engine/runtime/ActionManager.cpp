/*
 * Keeps a list of actions per target and steps them in a walk during which removing an action
 * means setting its slot to null. While update holds walking_ true, compact and sweep do nothing,
 * so the indices of the walk stay valid whatever a callback removes; the sweep at its end erases
 * the null slots and drops entries left without actions. targets_ owns the entries and sets their
 * order, and byTarget_ points into them for lookup. The manager holds one reference per listed
 * action, taken in add and given back in removeAt.
 */
#include "engine/runtime/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Action.h"

namespace engine {

// Held through unique_ptr, so pointers in byTarget_ and in a running walk stay valid when targets_
// grows and moves its elements.
struct ActionManager::TargetActions {
    Node* target = nullptr;
    Ref* holder = nullptr;  // The target, retained while its actions step.
    // Each retained; a slot is emptied when its action goes during a walk, and swept after.
    std::vector<Action*> actions;
    bool paused = false;
    bool forgotten = false;  // The target is gone.
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // The lists hold raw pointers, so their references have to be given back by hand before the
    // vectors go.
    removeAllActions();
}

void ActionManager::add(Action* action, Node* target, Ref* holder, bool paused) {
    if (action == nullptr || target == nullptr) {
        log(LogLevel::Warning, "Action", "runAction without an action or a target");
        return;
    }
    if (action->target() != nullptr) {
        log(LogLevel::Warning, "Action", "an action runs on one node at a time; clone it");
        return;
    }
    TargetActions* entry = find(target);
    if (entry == nullptr) {
        auto created = std::make_unique<TargetActions>();
        created->target = target;
        created->holder = holder;
        entry = created.get();
        targets_.push_back(std::move(created));
        byTarget_[target] = entry;
    }
    // The flag belongs to the whole entry: running a new action also sets it for the target's
    // earlier actions.
    entry->paused = paused;
    action->retain();
    entry->actions.push_back(action);
    // Retained and listed before it starts, so a start that removes the action again finds it in
    // its slot.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    // An action that is not running has a null target, which add never indexes, so the lookup
    // fails and nothing happens.
    TargetActions* entry = find(action->target());
    if (entry == nullptr) {
        return;
    }
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) {
        removeAt(*entry, static_cast<std::size_t>(it - entry->actions.begin()), true);
        compact(*entry);
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    TargetActions* entry = find(target);
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        // Null slots are actions removed earlier in the same walk. The first match in run order
        // goes, and later actions with the same tag stay.
        if (entry->actions[i] != nullptr && entry->actions[i]->tag() == tag) {
            removeAt(*entry, i, true);
            break;
        }
    }
    compact(*entry);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    TargetActions* entry = find(target);
    if (entry == nullptr) {
        return;
    }
    // Only what ran before the call: a stop that runs a new action keeps it.
    const std::size_t count = entry->actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        removeAt(*entry, i, true);
    }
    compact(*entry);
}

void ActionManager::forgetTarget(const Node* target) {
    TargetActions* entry = find(target);
    if (entry == nullptr) {
        return;
    }
    // Set before the releases, so a walk that is inside this entry ends its inner loop and the
    // next sweep drops the entry.
    entry->forgotten = true;
    needsSweep_ = true;
    // Unlinked at once, so a new node allocated at the same address gets an entry of its own.
    byTarget_.erase(target);
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        removeAt(*entry, i, false);
    }
    compact(*entry);
}

void ActionManager::removeAllActions() {
    const std::size_t count = targets_.size();
    for (std::size_t t = 0; t < count; ++t) {
        // A stop may run an action on a new target and make targets_ reallocate; the entry itself
        // does not move, so the reference holds.
        TargetActions& entry = *targets_[t];
        const std::size_t actionCount = entry.actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            removeAt(entry, i, !entry.forgotten);
        }
    }
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (TargetActions* entry = find(target)) {
        for (Action* action : entry->actions) {
            if (action != nullptr && action->tag() == tag) {
                return action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    TargetActions* entry = find(target);
    if (entry == nullptr) {
        return 0;
    }
    // Counts the filled slots, because the size would include actions already removed during the
    // current walk.
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(),
                      [](const Action* action) { return action != nullptr; }));
}

void ActionManager::setTargetPaused(const Node* target, bool paused) {
    if (TargetActions* entry = find(target)) {
        // Nothing is remembered for a target without an entry; add brings the state along when it
        // makes one.
        entry->paused = paused;
    }
}

void ActionManager::update(float dt) {
    walking_ = true;
    const std::size_t count = targets_.size();
    for (std::size_t t = 0; t < count; ++t) {
        TargetActions* entry = targets_[t].get();
        if (entry->forgotten || entry->paused) {
            continue;
        }
        RefPtr<Ref> keepTarget(entry->holder);
        const std::size_t actionCount = entry->actions.size();
        // Both flags are read again for each action, because a step can pause or forget the
        // target: if the first of three actions pauses it, the other two do not step in this walk.
        for (std::size_t i = 0; i < actionCount && !entry->forgotten && !entry->paused; ++i) {
            Action* action = entry->actions[i];
            if (action == nullptr) {
                continue;
            }
            // A step may remove its own action and so give up the list's reference; this one keeps
            // the object alive until the step has returned.
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // If the step removed its own action the slot is null by now, and isDone is not asked.
            if (entry->actions[i] == action && action->isDone()) {
                removeAt(*entry, i, true);
            }
        }
    }
    walking_ = false;
    sweep();
}

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it != byTarget_.end() ? it->second : nullptr;
}

void ActionManager::removeAt(TargetActions& entry, std::size_t index, bool stopAction) {
    Action* action = entry.actions[index];
    if (action == nullptr) {
        return;
    }
    // Emptied before stop and release, so a stop that removes the same action again finds a null
    // slot and the reference is given back once.
    entry.actions[index] = nullptr;
    needsSweep_ = true;
    // An action without a target has been stopped already and is just released.
    if (stopAction && action->target() != nullptr) {
        action->stop();
    }
    action->release();
}

void ActionManager::compact(TargetActions& entry) const {
    if (!walking_) {
        auto& actions = entry.actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    }
}

void ActionManager::sweep() {
    if (walking_ || !needsSweep_) {
        return;
    }
    needsSweep_ = false;
    for (auto& entry : targets_) {
        compact(*entry);
    }
    // Empty entries wait for this sweep, so a target that runs actions now and then keeps its
    // place and clean-ups outside the walk stay cheap.
    auto gone = [this](const std::unique_ptr<TargetActions>& entry) {
        if (!entry->forgotten && !entry->actions.empty()) {
            return false;
        }
        auto it = byTarget_.find(entry->target);
        // The link may belong to a newer entry for the same address, made after forgetTarget
        // unlinked this one, and then it has to stay.
        if (it != byTarget_.end() && it->second == entry.get()) {
            byTarget_.erase(it);
        }
        return true;
    };
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), gone), targets_.end());
}

}  // namespace engine
