#include "hosts/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using aerolance::FramePacer;
using aerolance::PresentPacing;

constexpr double kInterval = 1.0 / 60.0;
constexpr double kYieldStep = 0.0001;

// Time moves only when the pacer sleeps or yields, or when a frame works.
class FakeClock final : public aerolance::PacingClock {
public:
    double now() override { return now_; }
    void sleep(double seconds) override { now_ += seconds + oversleep; }
    void yield() override { now_ += kYieldStep; }

    double now_ = 100.0;
    double oversleep = 0.0;  // How late the next sleeps wake.
};

struct Frame {
    double deadline;
    double woke;
};

struct PacingCase {
    std::string name;
    double oversleep;   // Every sleep wakes this late...
    int lateWakeFrame;  // ...and this frame's 5 ms late (-1: none).
    int slowFrame;      // This frame works this long (-1: none) instead of 4 ms.
    double slowSeconds;
    int skippedDeadlines;   // Grid points no frame had.
    std::vector<int> late;  // Frames that started off their deadline.
};

TEST(FramePacer, KeepsFramesOnAnAbsoluteGrid) {
    const std::vector<PacingCase> cases = {
        {"steady", 0.0, -1, -1, 0.0, 0, {}},
        {"sleeps wake 1.5 ms late", 0.0015, -1, -1, 0.0, 0, {}},
        {"one wake-up 5 ms late", 0.0, 100, -1, 0.0, 0, {100}},
        {"one frame of 20 ms", 0.0, -1, 100, 0.020, 0, {101}},
        {"a stall of 45 ms", 0.0, -1, 100, 0.045, 1, {101}},
        {"a stall of 45 ms, sleeps late", 0.0015, -1, 100, 0.045, 1, {101}},
        {"a stall of 190 ms", 0.0, -1, 100, 0.190, 10, {101}},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        FramePacer pacer(kInterval);
        std::vector<Frame> frames;
        for (int i = 0; i < 600; ++i) {
            clock.oversleep = i == c.lateWakeFrame ? 0.005 : c.oversleep;
            const double deadline = pacer.waitForNextFrame(clock);
            frames.push_back({deadline, clock.now()});
            clock.now_ += i == c.slowFrame ? c.slowSeconds : 0.004;
        }
        const double start = frames.front().deadline;
        std::vector<int> late;
        for (int i = 0; i < 600; ++i) {
            // Every deadline is on the grid, however late the frame before it ended.
            const double slots = (frames[i].deadline - start) / kInterval;
            EXPECT_NEAR(slots, std::round(slots), 1e-6) << "frame " << i;
            if (frames[i].woke - frames[i].deadline > kYieldStep * 1.5) {
                late.push_back(i);
            }
            // Never two frames back to back to make up for a stall.
            if (i > 0 && (i < 100 || i > 102)) {
                EXPECT_NEAR(frames[i].deadline - frames[i - 1].deadline, kInterval, 1e-9)
                    << "frame " << i;
            }
        }
        EXPECT_EQ(late, c.late);
        // No drift: the last frame is where the grid says, 600 frames on.
        EXPECT_NEAR(frames.back().deadline, start + (599 + c.skippedDeadlines) * kInterval, 1e-9);
    }
}

TEST(FramePacer, StartsAgainWithoutMakingUpTheTimeAway) {
    FakeClock clock;
    FramePacer pacer(kInterval);
    pacer.waitForNextFrame(clock);
    clock.now_ += 5.0;  // In the background.
    pacer.restart();
    const double started = pacer.waitForNextFrame(clock);
    EXPECT_EQ(started, clock.now());
    EXPECT_NEAR(pacer.waitForNextFrame(clock), started + kInterval, 1e-9);
}

TEST(PresentPacing, VsyncWhereTheRefreshIsAMultipleOfSixty) {
    struct Case {
        int refreshHz;
        bool vsync;
        PresentPacing expected;
    };
    for (const Case& c :
         {Case{60, true, {1, false}}, Case{59, true, {1, false}}, Case{120, true, {2, false}},
          Case{119, true, {2, false}}, Case{240, true, {4, false}}, Case{144, true, {0, true}},
          Case{75, true, {0, true}}, Case{30, true, {0, true}}, Case{0, true, {0, true}},
          Case{60, false, {0, true}}}) {
        SCOPED_TRACE(std::to_string(c.refreshHz) + (c.vsync ? " Hz" : " Hz, no vsync"));
        const PresentPacing pacing = aerolance::choosePresentPacing(c.refreshHz, c.vsync);
        EXPECT_EQ(pacing.swapInterval, c.expected.swapInterval);
        EXPECT_EQ(pacing.sleeps, c.expected.sleeps);
    }
}

TEST(SwapWatch, GivesUpOnASwapThatDoesNotWait) {
    struct Case {
        int quickFrames;  // Of the first 60, shown in 2 ms; the rest in 16 ms.
        bool holds;
    };
    for (const Case& c : {Case{0, true}, Case{25, true}, Case{40, false}, Case{60, false}}) {
        SCOPED_TRACE(c.quickFrames);
        aerolance::SwapWatch watch;
        bool held = true;
        for (int i = 0; i < 120; ++i) {
            held = watch.holds(i < c.quickFrames ? 0.002 : 0.016, kInterval);
        }
        EXPECT_EQ(held, c.holds);
    }
}

}  // namespace
