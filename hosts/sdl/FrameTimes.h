#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace aerolance {

// One window frame, for the pacing benchmark: seconds on the host's steady clock.
struct FrameTime {
    double woke = 0.0;   // Its work began.
    double drawn = 0.0;  // Its work ended: drawn to the last pixel, before waiting to present.
    double shown = 0.0;  // Presented: the swap returned.
    int steps = 0;
    std::uint64_t lastStep = 0;
    int imagesLoaded = 0;   // Images the texture cache gained.
    bool newScene = false;  // Another scene was running after it than before.
};

// Writes a line a frame, "woke_ms drawn_ms shown_ms steps last_step images new_scene", the times
// from the first frame's start. False when the file cannot be written.
bool writeFrameTimes(const std::string& path, const std::vector<FrameTime>& frames);

}  // namespace aerolance
