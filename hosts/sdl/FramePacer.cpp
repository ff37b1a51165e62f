/*
 * Paces frames against a clock and judges whether the display's own refresh can do it instead.
 * choosePresentPacing decides from the reported rate, and SwapWatch tests from measured frame
 * times whether swaps really wait.
 */
#include "hosts/sdl/FramePacer.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace aerolance {

namespace {

constexpr int kGameHz = 60;
// Displays report 59 or 59.94 Hz for 60, and 119 for 120.
constexpr int kRefreshToleranceHz = 2;
// A swap that waits for the display takes most of an interval once the work is small.
constexpr double kQuickShare = 0.25;
constexpr int kWatchedFrames = 60;

}  // namespace

double FramePacer::waitForNextFrame(PacingClock& clock) {
    const double now = clock.now();
    if (!started_) {
        started_ = true;
        deadline_ = now;
        return deadline_;
    }
    deadline_ += interval_;
    if (now >= deadline_) {
        // Skips whole missed intervals but stays on the original grid. With an interval of 10 and
        // a deadline now at 110, a call at 137 returns 130, and the next aims for 140.
        deadline_ += std::floor((now - deadline_) / interval_) * interval_;
        return deadline_;
    }
    // A sleep may overrun, so it stops kYieldSeconds early and yielding covers the rest.
    if (const double coarse = deadline_ - kYieldSeconds - now; coarse > 0.0) {
        clock.sleep(coarse);
    }
    while (clock.now() < deadline_) {
        clock.yield();
    }
    return deadline_;
}

PresentPacing choosePresentPacing(int refreshHz, bool vsyncWanted) {
    if (!vsyncWanted || refreshHz < kGameHz - kRefreshToleranceHz) {
        return {};
    }
    const int multiple = static_cast<int>(std::lround(static_cast<double>(refreshHz) / kGameHz));
    // The tolerance grows with the multiple: 119 Hz gives 2 and is 1 off, within 4; 144 Hz also
    // gives 2 but is 24 off and refused.
    if (std::abs(refreshHz - multiple * kGameHz) > kRefreshToleranceHz * multiple) {
        return {};
    }
    return {multiple, false};
}

bool SwapWatch::holds(double frameSeconds, double intervalSeconds) {
    if (frames_ >= kWatchedFrames) {
        // The verdict is frozen once kWatchedFrames are counted: 30 quick frames of 60 still hold,
        // 31 do not.
        return quick_ * 2 <= frames_;
    }
    ++frames_;
    if (frameSeconds < intervalSeconds * kQuickShare) {
        ++quick_;
    }
    return frames_ < kWatchedFrames || quick_ * 2 <= frames_;
}

double SteadyClock::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyClock::sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void SteadyClock::yield() {
    std::this_thread::yield();
}

}  // namespace aerolance
