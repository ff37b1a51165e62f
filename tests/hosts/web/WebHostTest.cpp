// The web host's parts that need no page: the keys bound as the desktop binds them (named keys
// by what they are, letters by their place, nothing else taken from the browser), and the
// settings a page's address may carry.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hosts/web/WebHost.h"
#include "hosts/web/WebInput.h"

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

TEST(WebHostTest, ThePagesAddressSetsOnlyTheTimeServiceAndTheSeed) {
    struct Case {
        const char* query;
        const char* timeService;
        std::optional<std::uint32_t> seed;
    };
    const Case cases[] = {
        {"?time-service=http%3A%2F%2Ftime.example.org%2F&seed=7", "http://time.example.org/", 7},
        {"?seed=12&time-service=https://t.example.org/", "https://t.example.org/", 12},
        // Malformed or unknown settings are left out; the rest still counts.
        {"?seed=seven&time-service=http://a.example.org/", "http://a.example.org/", std::nullopt},
        {"?data=%2Fetc&touches=run.txt&headless&time-service=http://b.example.org/",
         "http://b.example.org/", std::nullopt},
        {"?time-service=http://c.example.org/&seed=%", "http://c.example.org/", std::nullopt},
    };
    for (const Case& c : cases) {
        const HostSettings settings = webSettings(c.query);
        EXPECT_EQ(settings.timeService, c.timeService) << c.query;
        EXPECT_EQ(settings.seed, c.seed) << c.query;
        EXPECT_EQ(settings.dataFolder, "/data") << c.query;
        EXPECT_TRUE(settings.touchScript.empty()) << c.query;
        EXPECT_FALSE(settings.headless) << c.query;
    }
}

}  // namespace
}  // namespace aerolance
