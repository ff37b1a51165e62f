#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "hosts/jni/HostEntryQueue.h"

namespace aerolance {
namespace {

// The queue is process-wide and never stops queueing once started, so one test walks through
// both phases.
TEST(HostEntryQueue, RunsAtOnceBeforeTheLoopAndOnTheLoopAfter) {
    HostEntryQueue& queue = HostEntryQueue::instance();
    std::vector<int> ran;
    queue.post([&] { ran.push_back(0); });
    EXPECT_EQ(ran, std::vector<int>{0}) << "no loop yet: the call runs on the spot";

    queue.startQueueing();
    const std::thread::id loop = std::this_thread::get_id();
    constexpr int kThreads = 4;
    constexpr int kCalls = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                queue.post([&, t, i] {
                    EXPECT_EQ(std::this_thread::get_id(), loop);
                    seen[t].push_back(i);
                });
            }
        });
    }
    for (int round = 0; round < 50; ++round) {
        queue.drain();  // Drains while the host threads still post.
    }
    for (std::thread& host : hosts) {
        host.join();
    }
    queue.drain();

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kCalls));
        for (int i = 0; i < kCalls; ++i) {
            EXPECT_EQ(seen[t][i], i) << "calls of one thread keep their order";
        }
    }
}

}  // namespace
}  // namespace aerolance
