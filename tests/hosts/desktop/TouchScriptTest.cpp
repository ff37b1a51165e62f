#include "hosts/sdl/TouchScript.h"

#include <gtest/gtest.h>

namespace {

using aerolance::ScriptEvent;
using Kind = aerolance::ScriptEvent::Kind;

TEST(TouchScriptTest, ReadsEventsInFrameOrder) {
    const auto result = aerolance::parseTouchScript(
        "# A drag, then back.\n"
        "\n"
        "  3 down 10 20\n"
        "4 move 10.5 -3   # comments end lines too\n"
        "4 up 1e2 0\r\n"
        "9 key back\n"
        "2 down 1 1\n",
        "play.txt");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.events.size(), 5u);
    const struct {
        long frame;
        Kind kind;
        float x, y;
    } expected[] = {{2, Kind::Down, 1, 1},
                    {3, Kind::Down, 10, 20},
                    {4, Kind::Move, 10.5f, -3},
                    {4, Kind::Up, 100, 0},
                    {9, Kind::KeyRelease, 0, 0}};
    for (std::size_t i = 0; i < result.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.events[i].frame, expected[i].frame);
        EXPECT_EQ(result.events[i].kind, expected[i].kind);
        EXPECT_EQ(result.events[i].point, (engine::Vec2{expected[i].x, expected[i].y}));
    }
}

// What --record writes, read back as it was: keys, the seed, and coordinates to the last bit.
TEST(TouchScriptTest, RecordedLinesReadBackAsTheEventsTheyWereWrittenFrom) {
    const ScriptEvent events[] = {
        {7, Kind::Down, {100.333336f, -0.1f}, engine::KeyCode::Unknown},
        {8, Kind::Move, {479.99997f, 1e-7f}, engine::KeyCode::Unknown},
        {9, Kind::Up, {240.0f, 400.0f}, engine::KeyCode::Unknown},
        {9, Kind::KeyPress, {}, engine::KeyCode::Primary},
        {12, Kind::KeyRelease, {}, engine::KeyCode::Primary},
        {12, Kind::KeyPress, {}, engine::KeyCode::Left},
        {13, Kind::KeyRelease, {}, engine::KeyCode::Back},
    };
    std::string text = "# a recorded run\nseed 4294967295\n";
    for (const ScriptEvent& event : events) {
        text += aerolance::formatScriptEvent(event) + "\n";
    }
    const auto result = aerolance::parseTouchScript(text, "run.txt");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.seed, 4294967295u);
    ASSERT_EQ(result.events.size(), std::size(events));
    for (std::size_t i = 0; i < result.events.size(); ++i) {
        SCOPED_TRACE(text);
        EXPECT_EQ(result.events[i].frame, events[i].frame);
        EXPECT_EQ(result.events[i].kind, events[i].kind);
        EXPECT_EQ(result.events[i].point, events[i].point);
        EXPECT_EQ(result.events[i].key, events[i].key);
    }
}

TEST(TouchScriptTest, AssistLinesAreKeptInOrderForTheGame) {
    const auto result = aerolance::parseTouchScript(
        "seed 3\nassist speed 70\n5 down 1 1\n  assist hull 1 # sturdier\n", "a.txt");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.assists, (std::vector<std::string>{"speed 70", "hull 1"}));
    EXPECT_EQ(result.events.size(), 1u);
}

TEST(TouchScriptTest, BadLinesNameTheFileAndLine) {
    const char* const bad[] = {
        "x down 1 2", "1 tap 1 2",      "1 down 1",        "1 down 1 2 3",      "1 key menu",
        "1 key",      "-1 down 1 2",    "1 down nan 2",    "1 down 1e9 2",      "1 down 1,2",
        "1",          "1.5 down 1 2",   "1 key back now",  "1 press jump",      "1 release",
        "seed",       "seed -1",        "seed 4294967296", "seed 1 2",          "assist speed",
        "assist 70",  "assist hull -1", "assist hull 1 2", "assist speed 1000",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        const auto result =
            aerolance::parseTouchScript(std::string("1 down 5 5\n") + line, "s.txt");
        EXPECT_TRUE(result.events.empty());
        EXPECT_FALSE(result.seed);
        EXPECT_TRUE(result.assists.empty());
        EXPECT_EQ(result.error.rfind("s.txt:2: ", 0), 0u) << result.error;
    }
    const auto twoSeeds = aerolance::parseTouchScript("seed 5\n1 down 5 5\nseed 6\n", "s.txt");
    EXPECT_EQ(twoSeeds.error.rfind("s.txt:3: ", 0), 0u) << twoSeeds.error;
    const auto missing = aerolance::readTouchScript("/no/such/script.txt");
    EXPECT_NE(missing.error.find("/no/such/script.txt"), std::string::npos);
}

}  // namespace
