#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class Node;
class Scheduler;

// What a node needs while it lives and when it ends: the scheduler that runs its timers, the
// action manager that runs its actions, the design size its scenes and layers fill, and a word
// to the services above the scene graph (the touch dispatcher) that keep state per node. The
// director drives the scheduler and the action manager; main thread only.
class Runtime {
public:
    static Runtime& instance();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] Scheduler& scheduler() { return *scheduler_; }
    [[nodiscard]] ActionManager& actionManager() { return *actionManager_; }

    void setDesignSize(Size size) { designSize_ = size; }
    [[nodiscard]] Size designSize() const { return designSize_; }

    // A service that keeps state per node hears when a node is cleaned up or destroyed, and
    // drops that state then. Returns the id to stop listening with.
    int addNodeObserver(std::function<void(const Node* node)> nodeEnded);
    void removeNodeObserver(int id);
    // Called by the node itself, which stops its own timers and actions.
    void nodeEnded(const Node* node) const;

private:
    Runtime();
    ~Runtime();

    struct Observer {
        int id;
        std::function<void(const Node*)> nodeEnded;
    };

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::vector<Observer> observers_;
    int nextObserverId_ = 1;
    Size designSize_{480.0f, 800.0f};
};

}  // namespace engine
