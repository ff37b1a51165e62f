#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;
class Ref;

// Steps every running action of every unpaused target once per logic step, in the order the
// targets got their first action and, per target, in the order the actions were run.
//
// The walk survives anything its callbacks do: actions run or stopped meanwhile, targets
// removed or destroyed. A target is retained while its actions step; actions started during
// the walk first step on the next one. Nodes use it through Node::runAction and friends.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now (retains the action). A template so that the node,
    // which this module only names, is seen as the Ref it is where it is complete.
    template <typename Target>
    void addAction(Action* action, Target* target, bool paused) {
        add(action, target, target, paused);
    }
    // Stopping calls the action's stop.
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    // For a target that is being destroyed: its actions are dropped without being stopped.
    void forgetTarget(const Node* target);
    void removeAllActions();

    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void setTargetPaused(const Node* target, bool paused);

    void update(float dt);

private:
    struct TargetActions;
    // `holder` is the target as the Ref that is retained while its actions step.
    void add(Action* action, Node* target, Ref* holder, bool paused);

    [[nodiscard]] TargetActions* find(const Node* target) const;
    void removeAt(TargetActions& entry, std::size_t index, bool stopAction);
    // Drops emptied slots unless a walk is on.
    void compact(TargetActions& entry) const;
    // After a walk: emptied slots, and entries with no actions or no target.
    void sweep();

    std::vector<std::unique_ptr<TargetActions>> targets_;
    std::unordered_map<const Node*, TargetActions*> byTarget_;
    bool walking_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
