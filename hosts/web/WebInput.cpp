/*
 * Turns the browser's touch, mouse and keyboard events into touches and key presses on the shared
 * HostInput. listen() registers the static callbacks with the object itself as user data; each
 * callback recovers the object, translates its event and passes it on. The value a callback
 * returns decides who keeps the event: 1 takes it from the browser, 0 leaves it there. Pointer
 * positions pass through toDesign(), which depends on the backend that listen() stores.
 */
#include "hosts/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/render/RenderBackend.h"

namespace aerolance {

using engine::KeyCode;

WebInput::WebInput(std::string canvas, HostInput::Sink sink)
    : canvas_(std::move(canvas)), input_(std::move(sink)) {
}

// The browser keeps the raw `this`, and nothing here takes the callbacks back, so this object and
// `backend` must both stay alive for as long as events can arrive.
void WebInput::listen(const engine::RenderBackend* backend) {
    // Set before the first registration, because toDesign() dereferences it without a null check.
    backend_ = backend;
    const char* canvas = canvas_.c_str();
    emscripten_set_touchstart_callback(canvas, this, true, &WebInput::onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, &WebInput::onTouch);
    emscripten_set_touchend_callback(canvas, this, true, &WebInput::onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, &WebInput::onTouch);
    emscripten_set_mousedown_callback(canvas, this, true, &WebInput::onMouse);
    // Moves and the release are heard outside the canvas too, so that a drag off its edge ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                      &WebInput::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onMouse);
    // Keys are heard on the window, so the canvas needs no keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onKey);
}

// Looks at the produced `key` first and at the physical `code` only when no name matches. On a
// French layout the key in the US A position yields "q", which is not in the named table, but its
// code is still "KeyA", so it steers Left.
KeyCode WebInput::keyBinding(const std::string& key, const std::string& code) {
    static const std::pair<const char*, KeyCode> kNamed[] = {
        {"Escape", KeyCode::Back},      {"Backspace", KeyCode::Back},
        {"BrowserBack", KeyCode::Back}, {"ContextMenu", KeyCode::Menu},
        {"Enter", KeyCode::Enter},      {" ", KeyCode::Space},
        {"ArrowLeft", KeyCode::Left},   {"ArrowRight", KeyCode::Right},
        {"ArrowUp", KeyCode::Up},       {"ArrowDown", KeyCode::Down},
    };
    // The letters by their place, so that they sit under the same fingers on every layout.
    static const std::pair<const char*, KeyCode> kPlaced[] = {
        {"KeyA", KeyCode::Left},  {"KeyD", KeyCode::Right},   {"KeyW", KeyCode::Up},
        {"KeyS", KeyCode::Down},  {"KeyX", KeyCode::Primary}, {"KeyC", KeyCode::Secondary},
        {"KeyP", KeyCode::Pause},
    };
    for (const auto& [name, bound] : kNamed) {
        if (key == name) {
            return bound;
        }
    }
    for (const auto& [name, bound] : kPlaced) {
        if (code == name) {
            return bound;
        }
    }
    return KeyCode::Unknown;
}

// End and cancel both become Up, so a touch that the system interrupts is let go like a lifted
// finger.
int WebInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const ScriptEvent::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? ScriptEvent::Kind::Down
                                   : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? ScriptEvent::Kind::Move
                                                                        : ScriptEvent::Kind::Up;
    // The list also holds fingers that are down but did not cause this event; only the changed
    // ones are forwarded, so a resting finger is not pressed or released again when another one
    // moves.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (point.isChanged) {
            input.input_.touch(point.identifier, kind,
                               input.toDesign(static_cast<double>(point.targetX),
                                              static_cast<double>(point.targetY)));
        }
    }
    // The page neither scrolls nor zooms under the finger, nor makes mouse events of it.
    return 1;
}

int WebInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    // A move is not about one button, so `button` is checked only for presses and releases. A
    // right click returns 0 here and stays with the browser.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) {
        return 0;
    }
    const ScriptEvent::Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? ScriptEvent::Kind::Down
                                   : type == EMSCRIPTEN_EVENT_MOUSEUP ? ScriptEvent::Kind::Up
                                                                      : ScriptEvent::Kind::Move;
    // The window reports hovering and releases from clicks elsewhere on the page too. Without a
    // press that began on the canvas they are not part of a touch and go back to the browser.
    if (kind != ScriptEvent::Kind::Down && !input.input_.touching(HostInput::kMouse)) {
        return 0;
    }
    input.input_.touch(
        HostInput::kMouse, kind,
        input.toDesign(static_cast<double>(event->targetX), static_cast<double>(event->targetY)));
    return 1;
}

int WebInput::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const KeyCode key = keyBinding(event->key, event->code);
    if (key == KeyCode::Unknown) {
        return 0;  // The browser's own keys (reload, tools, the address bar) stay its own.
    }
    // Each physical key by its code, so that the browser's repeats are one press.
    const HostInput::Control control{HostInput::kKeyboard,
                                     static_cast<int>(std::hash<std::string>()(event->code))};
    // Escape and Backspace both bind to Back but have different codes, so they are held and
    // released as separate controls.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        input.input_.press(control, key);
    } else {
        input.input_.release(control, key);
    }
    return 1;
}

engine::Vec2 WebInput::toDesign(double cssX, double cssY) const {
    // The canvas holds more pixels than it has CSS pixels on dense screens.
    double cssWide = 1.0, cssHigh = 1.0;
    // If the size cannot be read, the starting values of 1.0 remain; the max() below also keeps a
    // canvas laid out at zero size from dividing by zero.
    emscripten_get_element_css_size(canvas_.c_str(), &cssWide, &cssHigh);
    const engine::Viewport& viewport = backend_->viewport();
    // Scales by output pixels per CSS pixel: with 800 output pixels across 400 CSS pixels, cssX
    // 100 becomes 200. The backend then maps that output pixel to the design area.
    const auto x = static_cast<float>(cssX * viewport.outputWidth / std::max(cssWide, 1.0));
    const auto y = static_cast<float>(cssY * viewport.outputHeight / std::max(cssHigh, 1.0));
    return backend_->outputToDesign({x, y});
}

}  // namespace aerolance
