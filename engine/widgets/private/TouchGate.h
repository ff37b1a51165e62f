#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// Whether a widget that handles its own touches may take one at `worldPoint`. The dispatcher
// already skips a listener whose own node is paused or hidden; this adds the ancestors (a menu
// inside a paused panel takes nothing) and the scroll views above the node (content clipped
// out of sight takes no touch).
[[nodiscard]] bool touchReaches(const Node& node, Vec2 worldPoint);

}  // namespace engine
