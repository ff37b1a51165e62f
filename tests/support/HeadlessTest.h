#pragma once

#include <gtest/gtest.h>

#include "tests/support/Headless.h"

namespace harness {

// The fixture of engine and game tests: a fresh headless engine per test, torn down after it.
class HeadlessTest : public ::testing::Test {
protected:
    Headless headless;
};

}  // namespace harness
