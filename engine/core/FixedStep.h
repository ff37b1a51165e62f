#pragma once

// Timers and actions compare times within kTimeTolerance (engine/runtime/TimeTolerance.h).
#include "engine/runtime/TimeTolerance.h"

namespace engine {

// Game logic advances in whole steps of exactly this many seconds, whatever the display does.
inline constexpr float kStepSeconds = 1.0f / 60.0f;

// A frame that arrives late is caught up with at most this many steps; the rest of a long stall
// is dropped rather than run as a burst.
inline constexpr int kMaxStepsPerFrame = 5;

}  // namespace engine
