#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "hosts/common/HostInput.h"
#include "hosts/sdl/KeyBindings.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name.

namespace engine {
class SdlRenderBackend;
}

namespace aerolance {

// SDL's input events as the game's: the mouse and one finger as the touch, keyboard keys and
// gamepad controls as the engine's key codes. A key is down while any key, button or stick
// direction bound to it is held, so the arrows, WASD, the d-pad and the left stick steer
// together. Gamepads are opened when they are plugged in and closed when they go.
//
// Bindings: arrows and WASD (by their place on the keyboard), the d-pad and the left stick are
// the directions; X and the pad's A are Primary, C and B Secondary, P and Start Pause; Escape,
// Backspace, the phone's back key and the pad's Back are Back. The letters are the player's to
// choose (KeyBindings); the arrows, Escape and the pad's buttons stay.
class SdlInput {
public:
    explicit SdlInput(HostInput::Sink sink);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Where pointer positions land: the window and the backend that draws into it.
    void setSurface(SDL_Window* window, engine::SdlRenderBackend* backend);
    // Returns whether the event was input, and handles it.
    bool handle(const SDL_Event& event);
    // Lets go of every held key and the touch (the window lost the keyboard and the pointer).
    void releaseAll();

    // ---- The player's keys
    // Called with the bindings each time the player changes them.
    using Rebound = std::function<void(const KeyBindings&)>;
    void setBindings(const KeyBindings& bindings, Rebound rebound);
    [[nodiscard]] const KeyBindings& bindings() const { return bindings_; }
    // The next key pressed is bound to `key` instead of reaching the game (Escape gives up).
    bool rebind(engine::KeyCode key);
    [[nodiscard]] engine::KeyCode rebinding() const { return rebinding_; }
    void resetBindings();

private:
    // A keyboard scancode or a gamepad's button or stick side.
    using Control = HostInput::Control;

    void onMouse(const SDL_Event& event);
    void onFinger(const SDL_Event& event);
    void onKey(const SDL_Event& event);
    // True when the key press was taken for a rebinding.
    bool takeRebinding(const SDL_Event& event);
    void onPadAdded(int deviceIndex);
    void onPadRemoved(int instance);
    void onPadAxis(int instance, int axis, int value);
    void touch(long long finger, ScriptEvent::Kind kind, engine::Vec2 outputPixel);
    [[nodiscard]] engine::Vec2 windowToOutput(float x, float y) const;

    HostInput input_;
    SDL_Window* window_ = nullptr;
    engine::SdlRenderBackend* backend_ = nullptr;
    std::map<int, _SDL_GameController*> pads_;  // By joystick instance id.
    KeyBindings bindings_;
    Rebound rebound_;
    engine::KeyCode rebinding_ = engine::KeyCode::Unknown;
    static constexpr int kNoKey = -1;
    int boundNow_ = kNoKey;  // The key the rebinding took, until it lifts.
};

}  // namespace aerolance
