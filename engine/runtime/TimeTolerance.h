#pragma once

namespace engine {

// Time comparisons of timers and interval actions accept this much float drift, so that twelve
// steps of 1/60 reach 0.2 s on the twelfth step and a 0.1 s delay takes exactly six steps.
inline constexpr float kTimeTolerance = 1e-5f;

}  // namespace engine
