#include "hosts/jni/HostEntryQueue.h"

#include <utility>

namespace aerolance {

HostEntryQueue& HostEntryQueue::instance() {
    static HostEntryQueue queue;
    return queue;
}

void HostEntryQueue::post(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queueing_) {
            queued_.push_back(std::move(call));
            return;
        }
    }
    call();
}

void HostEntryQueue::startQueueing() {
    std::lock_guard<std::mutex> lock(mutex_);
    queueing_ = true;
}

void HostEntryQueue::drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls.swap(queued_);
    }
    for (auto& call : calls) {
        call();
    }
}

}  // namespace aerolance
