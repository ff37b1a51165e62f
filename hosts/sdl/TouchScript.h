#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace aerolance {

// One line of a touch script: what happens before which frame.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, BackKey };
    long frame = 0;  // Delivered in this frame's step (the first frame is 1).
    Kind kind = Kind::Down;
    engine::Vec2 point;  // Design points.
};

struct TouchScriptResult {
    std::vector<ScriptEvent> events;  // By frame; events of one frame in the order written.
    std::string error;                // "name:line: what is wrong"; empty when it read well.
};

// Lines of "<frame> down|move|up <x> <y>" or "<frame> key back"; "#" starts a comment.
[[nodiscard]] TouchScriptResult parseTouchScript(const std::string& text, const std::string& name);
[[nodiscard]] TouchScriptResult readTouchScript(const std::string& path);

}  // namespace aerolance
