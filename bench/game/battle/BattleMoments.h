#pragma once

// The battle's busiest moments, built from the real classes for the battle benchmarks: each
// enters its stage's battle from the shop, runs ready-go and sets the moment up, with the hero
// kept alive by the tests' HeroKeeper (its shield held up unseen).

#include <functional>
#include <string>
#include <vector>

#include "tests/support/Headless.h"

namespace battlemoments {

struct Moment {
    const char* name;
    const char* what;
    int stage;
    bool heroFires;
    // Sets the moment up in the live battle; false when it could not be reached.
    std::function<bool(harness::Headless&)> build;
    // Before each measured frame, counted from 0: what keeps the moment going (may be empty).
    std::function<void(int frame)> during;
};

[[nodiscard]] const std::vector<Moment>& all();
// Null for an unknown name.
[[nodiscard]] const Moment* find(const std::string& name);

// Enters and builds the moment on a fresh game; false (with a line on stderr) when it fails.
bool enter(harness::Headless& headless, const Moment& moment);
// Before every measured frame: what keeps the moment going.
void keep(const Moment& moment, int frame);

// The design screen's pixels, the unit of a frame's drawn pixels in the reports.
constexpr double kScreenPixels = 480.0 * 800.0;
// The value `fraction` (0 to 1) of the way up the sorted values, rounding down; none may be empty.
[[nodiscard]] double percentile(std::vector<double> values, double fraction);

}  // namespace battlemoments
