#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace aerolance {

// Carries the host's calls onto the game's main loop. The activity calls the entries on its UI
// thread, the game runs on SDL's thread, and the game is single-threaded; the start entry also
// waits for the loop, which first fills in the game's settings.
class HostEntryQueue {
public:
    static HostEntryQueue& instance();

    void post(std::function<void()> call);  // Any thread.
    // Runs the calls posted so far, in order. The main loop, once per step.
    void drain();

private:
    HostEntryQueue() = default;

    std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace aerolance
