#pragma once

namespace engine {

// Keys the game reacts to. The desktop's Escape (and Backspace) and the Android back key are one
// code, Back. The host binds keyboard keys and gamepad buttons to the directions, the two action
// buttons and Pause; the game says what they do.
enum class KeyCode {
    Unknown,
    Back,
    Escape = Back,
    Menu,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Primary,
    Secondary,
    Pause,
};

}  // namespace engine
