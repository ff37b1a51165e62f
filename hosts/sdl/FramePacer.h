#pragma once

namespace aerolance {

// What the pacer waits on: SDL's clock in the host, a fake one in tests.
class PacingClock {
public:
    virtual ~PacingClock() = default;
    [[nodiscard]] virtual double now() = 0;  // Seconds on a steady clock.
    virtual void sleep(double seconds) = 0;  // Coarse: the system may wake it late.
    virtual void yield() = 0;                // Gives the core away for a moment.
};

// Holds a window's frames to a grid of absolute deadlines one interval apart, so that a late
// wake-up or a slow frame delays that frame alone and never moves the ones after it.
class FramePacer {
public:
    // Sleeps coarsely until this long before a deadline, then yields until it passes: the
    // system's sleep often wakes a millisecond or more late.
    static constexpr double kYieldSeconds = 0.002;

    explicit FramePacer(double intervalSeconds) : interval_(intervalSeconds) {}

    // Waits for the next deadline and returns it. The first call starts the grid and does not
    // wait. A frame that ends past its deadline waits for nothing and the grid stays; one more
    // than a whole interval late drops the deadlines it missed, keeping the grid's phase, rather
    // than running frames back to back to make them up.
    double waitForNextFrame(PacingClock& clock);
    // The grid starts again at the next wait (after the loop stopped, in the background).
    void restart() { started_ = false; }
    void setInterval(double seconds) { interval_ = seconds; }

private:
    double interval_;
    double deadline_ = 0.0;
    bool started_ = false;
};

// How a window keeps the game's 60 frames a second on a display: through the swap's wait for
// the display (`swapInterval` refreshes a frame) or, where the refresh is no multiple of 60 or
// unknown, with vsync off and the pacer's deadlines.
struct PresentPacing {
    int swapInterval = 0;
    bool sleeps = true;  // The pacer holds the frames to their deadlines.
};
[[nodiscard]] PresentPacing choosePresentPacing(int refreshHz, bool vsyncWanted);

// Tells whether the swap really waits for the display: some drivers take a swap interval and
// return at once. Fed each drawn frame's time from its start to its present.
class SwapWatch {
public:
    // False once most of a second's frames were shown in far less than an interval.
    bool holds(double frameSeconds, double intervalSeconds);

private:
    int frames_ = 0;
    int quick_ = 0;
};

// The system's steady clock and sleep.
class SteadyClock final : public PacingClock {
public:
    [[nodiscard]] double now() override;
    void sleep(double seconds) override;
    void yield() override;
};

}  // namespace aerolance
