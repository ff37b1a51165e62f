#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"

namespace aerolance {

// One line of a touch script: what happens before which frame.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, KeyPress, KeyRelease };
    long frame = 0;  // Delivered in this frame's step (the first frame is 1).
    Kind kind = Kind::Down;
    engine::Vec2 point;  // Design points, for the touches.
    engine::KeyCode key = engine::KeyCode::Unknown;
};

struct TouchScriptResult {
    std::vector<ScriptEvent> events;    // By frame; events of one frame in the order written.
    std::optional<std::uint32_t> seed;  // From a "seed N" line: the run it was recorded in.
    // From "assist <name> <N>" lines, as "<name> <N>": the game's assists in that run.
    std::vector<std::string> assists;
    std::string error;  // "name:line: what is wrong"; empty when it read well.
};

// Lines of "<frame> down|move|up <x> <y>", "<frame> press|release <key>" (back, menu, enter,
// space, left, right, up, down, primary, secondary, pause) or "<frame> key back" (a release of
// back), at most one "seed <N>" and "assist <name> <N>" lines; "#" starts a comment.
[[nodiscard]] TouchScriptResult parseTouchScript(const std::string& text, const std::string& name);
[[nodiscard]] TouchScriptResult readTouchScript(const std::string& path);

// The line that parseTouchScript reads back as `event` (without the newline); coordinates
// keep every bit of their float.
[[nodiscard]] std::string formatScriptEvent(const ScriptEvent& event);

}  // namespace aerolance
