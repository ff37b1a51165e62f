#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "hosts/common/HostInput.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;

namespace engine {
class RenderBackend;
}

namespace aerolance {

// The page's input as the game's: touches on the canvas (the first finger flies; others are
// ignored, as on the phone), the mouse's left button as that finger, and the keys bound as on
// the desktop: arrows and WASD (by their place on the keyboard) steer, X is Primary, C
// Secondary, P Pause, Escape and Backspace Back. Only bound keys are kept from the browser.
class WebInput {
public:
    WebInput(std::string canvas, HostInput::Sink sink);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Listens from now on; pointer positions land through `backend`, which draws the canvas.
    void listen(const engine::RenderBackend* backend);
    // Lets go of every held key and the touch (the page lost the keyboard or went away).
    void releaseAll() { input_.releaseAll(); }

    // The key a KeyboardEvent's `key` and `code` name, as the desktop binds it.
    [[nodiscard]] static engine::KeyCode keyBinding(const std::string& key,
                                                    const std::string& code);

private:
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    // CSS pixels across the canvas to design points.
    [[nodiscard]] engine::Vec2 toDesign(double cssX, double cssY) const;

    std::string canvas_;
    HostInput input_;
    const engine::RenderBackend* backend_ = nullptr;
};

}  // namespace aerolance
