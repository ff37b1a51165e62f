#pragma once

namespace engine {

// Game logic advances in whole steps of exactly this many seconds, whatever the display does.
inline constexpr float kStepSeconds = 1.0f / 60.0f;

// Time comparisons of timers and interval actions accept this much float drift, so that twelve
// steps of 1/60 reach 0.2 s on the twelfth step and a 0.1 s delay takes exactly six steps.
inline constexpr float kTimeTolerance = 1e-5f;

// A frame that arrives late is caught up with at most this many steps; the rest of a long stall
// is dropped rather than run as a burst.
inline constexpr int kMaxStepsPerFrame = 5;

}  // namespace engine
