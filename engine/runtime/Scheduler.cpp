/*
 * Runs two lists of callbacks per step, the updates by priority and then the timers. An Entry is
 * owned by whichever of updates_, timers_ and added_ holds it, and byTarget_ indexes it without
 * owning it. During a walk a removal sets a flag and a new entry waits in added_, so the lists
 * being walked neither shrink nor grow. sweep then erases the flagged entries and places the
 * waiting ones.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/TimeTolerance.h"

namespace engine {

struct Scheduler::Entry {
    Ref* target = nullptr;
    Callback callback;
    std::string key;  // Empty for an update.
    bool isUpdate = false;
    int priority = 0;
    std::size_t sequence = 0;
    float interval = 0.0f;
    float accumulated = 0.0f;
    unsigned firingsLeft = kRepeatForever;
    bool paused = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Ref* target, Callback update, int priority, bool paused) {
    // Removing the old update first keeps a target at one update at most.
    unscheduleUpdate(target);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(update);
    entry->isUpdate = true;
    entry->priority = priority;
    entry->paused = paused;
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    for (Entry* entry : entriesOf(target)) {
        if (entry->isUpdate) {
            remove(entry);
        }
    }
    sweep();
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned fireCount,
                         bool paused, const std::string& key) {
    // Returns before the lookup, so a running timer with the same key is left alone.
    if (fireCount == 0) {
        return;
    }
    if (Entry* existing = findTimer(key, target)) {
        remove(existing);
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->key = key;
    // A negative interval would make the cap on the leftover time in runTimers negative.
    entry->interval = std::max(interval, 0.0f);
    entry->firingsLeft = fireCount;
    entry->paused = paused;
    add(std::move(entry));
    sweep();
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    if (Entry* entry = findTimer(key, target)) {
        remove(entry);
        sweep();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (Entry* entry : entriesOf(target)) {
        remove(entry);
    }
    sweep();
}

void Scheduler::unscheduleAll() {
    // added_ is included so that entries scheduled earlier in the current walk are cancelled
    // before their first run. remove leaves these lists as they are, so looping over them is fine.
    for (auto* list : {&updates_, &timers_, &added_}) {
        for (auto& entry : *list) {
            remove(entry.get());
        }
    }
    sweep();
}

void Scheduler::setTargetPaused(const Ref* target, bool paused) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) {
        return;
    }
    // The index also covers entries still waiting in added_, so they are paused before they first
    // run.
    for (Entry* entry : it->second) {
        entry->paused = paused;
    }
}

void Scheduler::update(float dt) {
    walking_ = true;
    // walking_ stays true across both passes, so a timer scheduled by an update does not fire in
    // the same step.
    runUpdates(dt);
    runTimers(dt);
    walking_ = false;
    sweep();
}

void Scheduler::runUpdates(float dt) {
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = updates_[i].get();
        // Checked when the entry's turn comes, so a removal or pause by an earlier callback counts
        // within the same step.
        if (entry->removed || entry->paused) {
            continue;
        }
        RefPtr<Ref> keepAlive(entry->target);
        // A callback may unschedule itself: remove just flags the entry, so the function object is
        // not destroyed while it runs.
        entry->callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = timers_[i].get();
        if (entry->removed || entry->paused) {
            continue;
        }
        entry->accumulated += dt;
        if (entry->accumulated < entry->interval - kTimeTolerance) {
            continue;
        }
        // Read before the interval is taken off, since the callback gets the whole time. With
        // interval 0.1 and steps of 0.04, the third step passes on 0.12 and keeps 0.02. A single
        // step of 0.5 passes on 0.5 and keeps min(0.4, 0.1) = 0.1.
        const float elapsed = entry->accumulated;
        // A timer faster than the step fires once per step and does not build up a backlog.
        entry->accumulated = std::min(entry->accumulated - entry->interval, entry->interval);
        // Removed before the call, so isScheduled already answers false inside the last firing.
        if (entry->firingsLeft != kRepeatForever && --entry->firingsLeft == 0) {
            remove(entry);
        }
        RefPtr<Ref> keepAlive(entry->target);
        entry->callback(elapsed);
    }
}

void Scheduler::add(std::unique_ptr<Entry> entry) {
    entry->sequence = nextSequence_++;
    // Indexed even while it waits in added_, so it can be found, paused or removed before its
    // first run.
    byTarget_[entry->target].push_back(entry.get());
    if (walking_) {
        added_.push_back(std::move(entry));
        // Without the flag, sweep would return early and leave the entry waiting.
        needsSweep_ = true;
    } else {
        place(std::move(entry));
    }
}

void Scheduler::place(std::unique_ptr<Entry> entry) {
    if (entry->isUpdate) {
        // upper_bound lands after equal priorities, which keeps ties in order of registration:
        // with 0, 0, 5 in the list, a new 0 goes in front of the 5.
        auto position = std::upper_bound(
            updates_.begin(), updates_.end(), entry->priority,
            [](int priority, const std::unique_ptr<Entry>& e) { return priority < e->priority; });
        updates_.insert(position, std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

void Scheduler::remove(Entry* entry) {
    if (entry->removed) {
        return;
    }
    entry->removed = true;
    needsSweep_ = true;
    // The index forgets the entry at once, though the entry lives until the sweep, so lookups do
    // not return it. An emptied list goes too, which leaves no key for a target without entries.
    auto it = byTarget_.find(entry->target);
    if (it != byTarget_.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
        if (list.empty()) {
            byTarget_.erase(it);
        }
    }
}

void Scheduler::sweep() {
    if (walking_ || !needsSweep_) {
        return;
    }
    needsSweep_ = false;
    auto isRemoved = [](const std::unique_ptr<Entry>& e) { return e->removed; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isRemoved), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), isRemoved), timers_.end());
    std::vector<std::unique_ptr<Entry>> added;
    added.swap(added_);
    for (auto& entry : added) {
        // An entry removed before it was placed is destroyed with the local vector and never runs.
        if (!entry->removed) {
            place(std::move(entry));
        }
    }
}

std::vector<Scheduler::Entry*> Scheduler::entriesOf(const Ref* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? std::vector<Entry*>{} : it->second;
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) {
        return nullptr;
    }
    for (Entry* entry : it->second) {
        if (!entry->isUpdate && !entry->removed && entry->key == key) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace engine
