#pragma once

#include <memory>

#include "engine/core/Application.h"

namespace aerolance {

// What the desktop host runs: the one place to change when the game's application object
// takes over from the engine sample.
[[nodiscard]] std::unique_ptr<engine::Application> makeHostedApplication();

}  // namespace aerolance
