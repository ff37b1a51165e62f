#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/input/KeyCode.h"

namespace aerolance {

// The keyboard keys the player chooses for the game's keys: one each for the four directions,
// the two skills and pause, beside the fixed arrows, Escape and Backspace. A key is a place on
// the keyboard (an SDL scancode), so a binding holds on any layout. Kept in "keys.conf" of the
// config folder, one "<game key> <key name>" line each ("left A"); a file that does not read
// as that gives the defaults, with a log line.
class KeyBindings {
public:
    static constexpr const char* kFileName = "keys.conf";
    static constexpr std::array<engine::KeyCode, 7> kBindable{
        engine::KeyCode::Left, engine::KeyCode::Right,   engine::KeyCode::Up,
        engine::KeyCode::Down, engine::KeyCode::Primary, engine::KeyCode::Secondary,
        engine::KeyCode::Pause};

    KeyBindings();  // W A S D, X, C, P.

    [[nodiscard]] static KeyBindings read(const std::string& configFolder);
    // False (logged) when the file could not be written.
    bool write(const std::string& configFolder) const;
    [[nodiscard]] static std::optional<KeyBindings> parse(const std::string& text);
    [[nodiscard]] std::string format() const;

    // The game key bound to a scancode; Unknown when none is.
    [[nodiscard]] engine::KeyCode keyFor(int scancode) const;
    [[nodiscard]] int scancodeOf(engine::KeyCode key) const;  // 0 when `key` is not bindable.
    [[nodiscard]] std::string nameOf(engine::KeyCode key) const;
    // Binds the scancode to `key`; a game key that held it before takes `key`'s old one, so no
    // key is left without a binding. False when `key` is not bindable or the scancode is a
    // fixed key.
    bool bind(engine::KeyCode key, int scancode);
    [[nodiscard]] static bool isFixed(int scancode);

    bool operator==(const KeyBindings& other) const { return scancodes_ == other.scancodes_; }

private:
    std::array<int, kBindable.size()> scancodes_{};
};

}  // namespace aerolance
