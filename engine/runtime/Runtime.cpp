/*
 * Holds the process-wide owner of the scheduler and the action manager, and passes the end of a
 * node on to observers in order of registration. Observers are removed by id, because
 * std::function objects cannot be compared with each other.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/ActionManager.h"
#include "engine/runtime/Scheduler.h"

namespace engine {

Runtime& Runtime::instance() {
    // Never destroyed: nodes released during static destruction still find their managers.
    static Runtime* runtime = new Runtime();
    return *runtime;
}

Runtime::Runtime()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()) {
}

// Defined here because unique_ptr needs the complete Scheduler and ActionManager types to delete
// them.
Runtime::~Runtime() = default;

int Runtime::addNodeObserver(std::function<void(const Node*)> nodeEnded) {
    const int id = nextObserverId_++;
    observers_.push_back({id, std::move(nodeEnded)});
    return id;
}

void Runtime::removeNodeObserver(int id) {
    // An id that is not registered removes nothing.
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [id](const Observer& observer) { return observer.id == id; }),
                     observers_.end());
}

void Runtime::nodeEnded(const Node* node) const {
    for (const Observer& observer : observers_) {
        observer.nodeEnded(node);
    }
}

}  // namespace engine
