/*
 * Turns SDL's mouse, finger, keyboard and game controller events into touches and key presses for
 * a HostInput, which passes them on to the sink given at construction. handle() sorts each event
 * by type; touches go through touch(), which converts output pixels to design coordinates, while
 * keys and buttons become a control (device and number) paired with a KeyCode. A waiting rebinding
 * sees keyboard events first and may swallow them before they act as game keys. The window and
 * backend must be set before mouse or finger events arrive, since their positions are worked out
 * from both.
 */
#include "hosts/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render_sdl/SdlRenderBackend.h"

namespace aerolance {

namespace {

using engine::KeyCode;

constexpr int kKeyboard = HostInput::kKeyboard;
// A stick side's control number: past every button's.
constexpr int kStickControls = 100;
// A stick holds its direction past half its travel and lets go under 40 %, so that a thumb
// resting near the edge does not flicker.
constexpr int kStickPress = 16384;
constexpr int kStickRelease = 13000;

// Goes by the key's symbol, so it follows the keyboard layout, whereas the player's bindings go by
// scancode. Unknown means the key is not fixed and onKey() should look in the bindings.
KeyCode keyBinding(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_RETURN:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            break;
    }
    return KeyCode::Unknown;
}

// A button without a binding gives Unknown, and handle() still passes its press and release on
// with that key.
KeyCode padButtonBinding(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Primary;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Secondary;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Pause;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::Back;
        default:
            return KeyCode::Unknown;
    }
}

}  // namespace

SdlInput::SdlInput(HostInput::Sink sink) : input_(std::move(sink)) {
}

// Pads still plugged in are closed here; those removed earlier were closed and erased by
// onPadRemoved().
SdlInput::~SdlInput() {
    for (const auto& [instance, pad] : pads_) {
        SDL_GameControllerClose(pad);
    }
}

// Both pointers are borrowed. touch() and windowToOutput() use the backend without a null check.
void SdlInput::setSurface(SDL_Window* window, engine::SdlRenderBackend* backend) {
    window_ = window;
    backend_ = backend;
}

// The result tells whether the event's type belongs to input, not whether it had an effect: a
// right click is ignored yet returns true.
bool SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            onMouse(event);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            onFinger(event);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            onKey(event);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in this event's `which`, but an instance id in the removal,
            // button and axis events.
            onPadAdded(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            onPadRemoved(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const Control control{event.cbutton.which, event.cbutton.button};
            const KeyCode key = padButtonBinding(event.cbutton.button);
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                input_.press(control, key);
            } else {
                input_.release(control, key);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            onPadAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
            return true;
        default:
            return false;
    }
}

void SdlInput::releaseAll() {
    input_.releaseAll();
}

// Touchscreens also send mouse events made from the touches; the touches count.
void SdlInput::onMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // A hover moves nothing: only a held mouse is a finger.
        if (event.motion.which != SDL_TOUCH_MOUSEID && input_.touching(HostInput::kMouse)) {
            touch(HostInput::kMouse, ScriptEvent::Kind::Move,
                  windowToOutput(event.motion.x, event.motion.y));
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    touch(HostInput::kMouse,
          event.type == SDL_MOUSEBUTTONDOWN ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Up,
          windowToOutput(event.button.x, event.button.y));
}

void SdlInput::onFinger(const SDL_Event& event) {
    // One finger at a time: the first one down until it lifts. A trackpad's fingers are the
    // pointer's, not places on the screen; the mouse events carry them.
    const long long finger = event.tfinger.fingerId;
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.tfinger.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
        device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) {
        return;
    }
    // SDL gives finger positions as fractions of the window, so they scale straight to output
    // pixels: 0.5 on an output 1920 wide is 960. The window's size is not needed, as it is for the
    // mouse.
    const engine::Viewport& viewport = backend_->viewport();
    const engine::Vec2 pixel{event.tfinger.x * static_cast<float>(viewport.outputWidth),
                             event.tfinger.y * static_cast<float>(viewport.outputHeight)};
    const ScriptEvent::Kind kind = event.type == SDL_FINGERDOWN ? ScriptEvent::Kind::Down
                                   : event.type == SDL_FINGERUP ? ScriptEvent::Kind::Up
                                                                : ScriptEvent::Kind::Move;
    touch(finger, kind, pixel);
}

// Only stores the two; the callback is not run for bindings that are handed in, only when rebind
// or reset changes them.
void SdlInput::setBindings(const KeyBindings& bindings, Rebound rebound) {
    bindings_ = bindings;
    rebound_ = std::move(rebound);
}

// Starts the wait that takeRebinding() ends. A key with no scancode in the bindings is refused,
// and a second call replaces the key waited for.
bool SdlInput::rebind(KeyCode key) {
    if (bindings_.scancodeOf(key) == 0) {
        return false;
    }
    rebinding_ = key;
    return true;
}

// Drops any waiting rebinding too, then reports the defaults through the same callback as a single
// change.
void SdlInput::resetBindings() {
    rebinding_ = KeyCode::Unknown;
    bindings_ = KeyBindings();
    if (rebound_) {
        rebound_(bindings_);
    }
}

// Returns true when the event is used up and must not reach the game. The release is checked first
// because a successful bind has already cleared rebinding_ by the time the key lifts.
bool SdlInput::takeRebinding(const SDL_Event& event) {
    // A key taken by the rebinding lifts without a word: its release would act as a game key's.
    if (event.type == SDL_KEYUP && event.key.keysym.scancode == boundNow_) {
        boundNow_ = kNoKey;
        return true;
    }
    // Releases of other keys pass through even during a wait, so a game key held since before it
    // can still lift.
    if (rebinding_ == KeyCode::Unknown || event.type != SDL_KEYDOWN) {
        return false;
    }
    // Repeats are swallowed without binding, so a key still held from before the wait does not
    // bind itself.
    if (event.key.repeat != 0) {
        return true;
    }
    // Escape gives up; a fixed key is not taken and the wait goes on.
    const int scancode = event.key.keysym.scancode;
    // Noted before the outcome is known, so the release of Escape or of a refused key is swallowed
    // as well.
    boundNow_ = scancode;
    if (scancode == SDL_SCANCODE_ESCAPE) {
        rebinding_ = KeyCode::Unknown;
    } else if (bindings_.bind(rebinding_, scancode)) {
        rebinding_ = KeyCode::Unknown;
        if (rebound_) {
            rebound_(bindings_);
        }
    }
    return true;
}

void SdlInput::onKey(const SDL_Event& event) {
    if (takeRebinding(event)) {
        return;
    }
    const Control control{kKeyboard, event.key.keysym.scancode};
    KeyCode key = keyBinding(event.key.keysym);
    // Fixed keys win: the bindings are asked only when the symbol has no meaning of its own.
    if (key == KeyCode::Unknown) {
        key = bindings_.keyFor(event.key.keysym.scancode);
    }
    if (event.type == SDL_KEYDOWN) {
        input_.press(control, key);
    } else {
        input_.release(control, key);
    }
}

void SdlInput::onPadAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    // Pads already there when SDL starts are announced too; a second announcement is no news.
    const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (pads_.count(instance) != 0) {
        return;
    }
    // A pad that fails to open is not stored, so a later announcement tries it again.
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        pads_[instance] = pad;
    }
}

void SdlInput::onPadRemoved(int instance) {
    const auto pad = pads_.find(instance);
    if (pad == pads_.end()) {
        return;
    }
    // Lifts what the pad still held before it is forgotten; otherwise a direction held while
    // unplugging could stay pressed.
    input_.releaseDevice(instance);
    SDL_GameControllerClose(pad->second);
    pads_.erase(pad);
}

void SdlInput::onPadAxis(int instance, int axis, int value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return;
    }
    // A stick's y grows downwards.
    const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
    // Each axis acts as two buttons, one per direction. With SDL's axis numbers, X (0) gets
    // controls 100 and 101, and Y (1) gets 102 and 103.
    const Control lowSide{instance, kStickControls + 2 * axis};
    const Control highSide{instance, kStickControls + 2 * axis + 1};
    const KeyCode low = across ? KeyCode::Left : KeyCode::Up;
    const KeyCode high = across ? KeyCode::Right : KeyCode::Down;
    if (value <= -kStickPress) {
        // The opposite side is released first, since a quick flick can jump from one end to the
        // other with no event near the centre.
        input_.release(highSide, high);
        input_.press(lowSide, low);
    } else if (value >= kStickPress) {
        input_.release(lowSide, low);
        input_.press(highSide, high);
    } else if (std::abs(value) < kStickRelease) {
        input_.release(lowSide, low);
        input_.release(highSide, high);
    }
}

// Mouse and finger positions both arrive here in output pixels, so the conversion to design
// coordinates happens in one place.
void SdlInput::touch(long long finger, ScriptEvent::Kind kind, engine::Vec2 outputPixel) {
    input_.touch(finger, kind, backend_->outputToDesign(outputPixel));
}

engine::Vec2 SdlInput::windowToOutput(float x, float y) const {
    // On high-density screens the output has more pixels than the window has points.
    int windowWide = 1, windowHigh = 1;
    // The starting values and the max() below keep the division from ever being by zero. With a
    // window 1280 points wide and an output of 2560 pixels, x = 100 becomes 200.
    SDL_GetWindowSize(window_, &windowWide, &windowHigh);
    const engine::Viewport& viewport = backend_->viewport();
    return {
        x * static_cast<float>(viewport.outputWidth) / static_cast<float>(std::max(windowWide, 1)),
        y * static_cast<float>(viewport.outputHeight) /
            static_cast<float>(std::max(windowHigh, 1))};
}

}  // namespace aerolance
