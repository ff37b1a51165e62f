#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/Headless.h"

namespace harness {

// The fixture of engine and game tests: a fresh headless engine per test, torn down after it.
// A failing test prints the log lines it captured.
class HeadlessTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            for (const LogLine& line : headless.logLines()) {
                std::fprintf(stderr, "[log %s] %s\n", line.tag.c_str(), line.text.c_str());
            }
        }
    }

    Headless headless;
};

}  // namespace harness
