#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"

namespace enginetest {

// The renderer the harness boots with, the platform's: on the desktop SDL's software renderer
// into an image in memory; on the web WebGL on the page's #canvas, or under node a device that
// draws nowhere (its frames are black). Null (with a log line) when none can be made.
[[nodiscard]] std::unique_ptr<engine::RenderBackend> makeHeadlessBackend(int pixelsWide,
                                                                         int pixelsHigh);

}  // namespace enginetest
