#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/FixedStep.h"

namespace benchsupport {

// Reports the counter "frame_percent": the share of one 1/60 s step that an iteration takes,
// given the time `spent` over all of the state's iterations.
inline void reportFrameShare(benchmark::State& state, std::chrono::duration<double> spent) {
    state.counters["frame_percent"] = 100.0 * spent.count() /
                                      static_cast<double>(state.iterations()) /
                                      static_cast<double>(engine::kStepSeconds);
}

}  // namespace benchsupport
