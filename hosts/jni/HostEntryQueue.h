#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace aerolance {

// Carries the host's calls onto the game's main loop. On Android the activity calls the
// entries on its UI thread while the game runs on SDL's thread; the game is single-threaded.
//
// Until the loop starts queueing, a call runs at once: then no other thread touches the game.
class HostEntryQueue {
public:
    static HostEntryQueue& instance();

    // Runs the call now, or queues it for the main loop once that has started queueing.
    void post(std::function<void()> call);
    // Called by the main loop before it starts; later posts wait for drain.
    void startQueueing();
    // Runs the queued calls in the order they were posted. Main loop only.
    void drain();

private:
    HostEntryQueue() = default;

    std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    bool queueing_ = false;
};

}  // namespace aerolance
