/*
 * Checks that calls posted to the one shared HostEntryQueue, by four host threads or by a queued
 * call itself, run inside drain() on the thread that drains, in the order each thread posted them.
 * Both tests use that singleton, so each drains until no queued call still refers to its locals.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "hosts/jni/HostEntryQueue.h"

namespace aerolance {
namespace {

TEST(HostEntryQueue, CallsFromHostThreadsRunOnTheLoopInOrder) {
    HostEntryQueue& queue = HostEntryQueue::instance();
    const std::thread::id loop = std::this_thread::get_id();
    constexpr int kThreads = 4;
    constexpr int kCalls = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> hosts;
    hosts.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                queue.post([&, t, i] {
                    EXPECT_EQ(std::this_thread::get_id(), loop);
                    // No lock guards `seen`, because this push happens in drain() on the test's
                    // own thread, not on the thread that posts.
                    seen[t].push_back(i);
                });
            }
        });
    }
    for (int step = 0; step < 50; ++step) {
        queue.drain();  // While the host threads still post.
    }
    for (std::thread& host : hosts) {
        host.join();
    }
    // After the joins no more posts can come, so this drain takes whatever the fifty above missed.
    queue.drain();

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kCalls));
        for (int i = 0; i < kCalls; ++i) {
            EXPECT_EQ(seen[t][i], i) << "calls of one thread keep their order";
        }
    }
}

TEST(HostEntryQueue, CallPostedByACallWaitsForTheNextStep) {
    HostEntryQueue& queue = HostEntryQueue::instance();
    int ran = 0;
    queue.post([&] {
        ++ran;
        queue.post([&] { ++ran; });
    });
    queue.drain();
    EXPECT_EQ(ran, 1);
    queue.drain();
    EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace aerolance
