#pragma once

#include <functional>
#include <map>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "hosts/sdl/TouchScript.h"

namespace aerolance {

// A platform's raw input as the game's, whatever the platform: the first finger down is the
// touch until it lifts (others are ignored, as on the phone), and a key is down while any
// control bound to it is held, so that several keys, buttons or stick sides steer together.
class HostInput {
public:
    // Takes each event for the engine; the frame is left for the receiver to fill in.
    using Sink = std::function<void(const ScriptEvent&)>;
    // A physical control: a device (kKeyboard, a gamepad's id) and its key, button or stick side.
    using Control = std::pair<int, int>;
    static constexpr int kKeyboard = -1;
    // Whatever drives the pointer when no finger does.
    static constexpr long long kMouse = -2;

    explicit HostInput(Sink sink) : sink_(std::move(sink)) {}

    // A finger (or kMouse) goes down, moves or lifts at a design point; only the one that went
    // down first while none was down counts.
    void touch(long long finger, ScriptEvent::Kind kind, engine::Vec2 designPoint);
    // Whether that finger (or the mouse) is the one down.
    [[nodiscard]] bool touching(long long finger) const { return activeFinger_ == finger; }
    // Unbound keys (KeyCode::Unknown) and the keyboard's repeats do nothing.
    void press(Control control, engine::KeyCode key);
    // A keyboard key pressed before the window or page had the keyboard is released all the
    // same: the back key acts on its release.
    void release(Control control, engine::KeyCode key);
    // Lets go of every control of `device`, for a gamepad unplugged.
    void releaseDevice(int device);
    // Lets go of every held key and the touch (the keyboard and the pointer went elsewhere).
    void releaseAll();

private:
    static constexpr long long kNone = -1;

    [[nodiscard]] bool holds(engine::KeyCode key) const;

    Sink sink_;
    std::map<Control, engine::KeyCode> held_;
    long long activeFinger_ = kNone;
    engine::Vec2 lastTouch_;
};

// Hands an input event to the engine for its next step.
void deliverToEngine(const ScriptEvent& event);

}  // namespace aerolance
