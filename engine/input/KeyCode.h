#pragma once

namespace engine {

// Keys the game reacts to. The desktop's Escape (and Backspace) and the Android back key are one
// code, Back.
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
};

}  // namespace engine
