/*
 * Writes the frame records as a plain text table: a heading that starts with #, then a row a
 * frame.
 */
#include "hosts/sdl/FrameTimes.h"

#include <cstdio>
#include <fstream>

namespace aerolance {

bool writeFrameTimes(const std::string& path, const std::vector<FrameTime>& frames) {
    std::ofstream out(path, std::ios::trunc);
    out << "# woke_ms drawn_ms shown_ms steps last_step images new_scene\n";
    const double start = frames.empty() ? 0.0 : frames.front().woke;
    char line[128];
    for (const FrameTime& frame : frames) {
        // Milliseconds with three decimals: with the first wake at 10.0 s, a later one at 10.0167
        // prints as 16.700.
        std::snprintf(line, sizeof line, "%.3f %.3f %.3f %d %llu %d %d\n",
                      (frame.woke - start) * 1e3, (frame.drawn - start) * 1e3,
                      (frame.shown - start) * 1e3, frame.steps,
                      static_cast<unsigned long long>(frame.lastStep), frame.imagesLoaded,
                      frame.newScene ? 1 : 0);
        out << line;
    }
    // The flush brings out write errors still held in the buffer; a failed open ends as false here
    // too.
    return static_cast<bool>(out.flush());
}

}  // namespace aerolance
