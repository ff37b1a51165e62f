#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Per-step updates and interval timers, driven by the director once per logic step.
//
// Targets are not owned; each is retained while one of its callbacks runs, so a callback may
// remove (and so release) its own node. Callbacks may schedule and unschedule anything: entries
// removed during a walk are swept after it, entries added during a walk first run on the next
// step. Nodes schedule through their own calls (Node::schedule, Node::scheduleUpdate).
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `update(dt)` every step, lower priority first, ties in order of registration.
    // Replaces an earlier update of the same target.
    void scheduleUpdate(Ref* target, Callback update, int priority, bool paused);
    void unscheduleUpdate(const Ref* target);

    // A timer fires when its accumulated time reaches `interval` (0: every step), is handed the
    // accumulated time and keeps the overshoot. It fires at most once per step. `fireCount`
    // firings, then it is gone. Scheduling a key the target already has starts it afresh.
    void schedule(Callback callback, Ref* target, float interval, unsigned fireCount, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    [[nodiscard]] bool isScheduled(const std::string& key, const Ref* target) const;
    // Timers and the update of one target.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // A paused target's timers and update stand still (they keep their accumulated time).
    void setTargetPaused(const Ref* target, bool paused);

    // One step: every update, then every timer.
    void update(float dt);

private:
    struct Entry;

    void add(std::unique_ptr<Entry> entry);
    void place(std::unique_ptr<Entry> entry);
    void remove(Entry* entry);
    void sweep();
    // A copy: removing entries edits the index.
    [[nodiscard]] std::vector<Entry*> entriesOf(const Ref* target) const;
    [[nodiscard]] Entry* findTimer(const std::string& key, const Ref* target) const;
    void runUpdates(float dt);
    void runTimers(float dt);

    std::vector<std::unique_ptr<Entry>> updates_;  // Priority order.
    std::vector<std::unique_ptr<Entry>> timers_;   // Registration order.
    std::vector<std::unique_ptr<Entry>> added_;    // Scheduled during a walk.
    std::unordered_map<const Ref*, std::vector<Entry*>> byTarget_;
    std::size_t nextSequence_ = 0;
    bool walking_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
