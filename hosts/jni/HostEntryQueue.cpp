#include "hosts/jni/HostEntryQueue.h"

#include <utility>

namespace aerolance {

HostEntryQueue& HostEntryQueue::instance() {
    static HostEntryQueue queue;
    return queue;
}

void HostEntryQueue::post(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(call));
}

void HostEntryQueue::drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls.swap(queued_);
    }
    // Run unlocked: a call may post again (it then runs at the next drain).
    for (auto& call : calls) {
        call();
    }
}

}  // namespace aerolance
