// The page's keys bound as the desktop binds them: named keys by what they are, letters by their
// place on the keyboard, and nothing else taken from the browser.

#include "hosts/web/WebInput.h"

#include <gtest/gtest.h>

namespace aerolance {
namespace {

using engine::KeyCode;

TEST(WebInputTest, KeysAreBoundAsOnTheDesktop) {
    struct Case {
        const char* key;
        const char* code;
        KeyCode bound;
    };
    const Case cases[] = {
        {"ArrowLeft", "ArrowLeft", KeyCode::Left},
        {"ArrowUp", "ArrowUp", KeyCode::Up},
        {"ArrowRight", "ArrowRight", KeyCode::Right},
        {"ArrowDown", "ArrowDown", KeyCode::Down},
        {"Escape", "Escape", KeyCode::Back},
        {"Backspace", "Backspace", KeyCode::Back},
        {"Enter", "Enter", KeyCode::Enter},
        {" ", "Space", KeyCode::Space},
        // On a French keyboard the key in W's place says "z".
        {"z", "KeyW", KeyCode::Up},
        {"q", "KeyA", KeyCode::Left},
        {"s", "KeyS", KeyCode::Down},
        {"d", "KeyD", KeyCode::Right},
        {"x", "KeyX", KeyCode::Primary},
        {"c", "KeyC", KeyCode::Secondary},
        {"p", "KeyP", KeyCode::Pause},
        {"w", "KeyZ", KeyCode::Unknown},
        {"F5", "F5", KeyCode::Unknown},
        {"r", "KeyR", KeyCode::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebInput::keyBinding(c.key, c.code), c.bound) << c.key << " " << c.code;
    }
}

}  // namespace
}  // namespace aerolance
