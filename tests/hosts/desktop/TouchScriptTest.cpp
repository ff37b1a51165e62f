/*
 * Checks the text format of touch scripts in both directions. parseTouchScript turns text into
 * events, an optional seed and assist lines, or into an error that names the source and line;
 * formatScriptEvent writes one event as a line that parses back to the same event. readTouchScript
 * does the same from a path, and BoundedLines hands out lines until a cap on line length or total
 * size is passed.
 */
#include "hosts/sdl/TouchScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/sdl/BoundedLines.h"
#include "tests/engine/render/HeadlessRender.h"

namespace {

using aerolance::ScriptEvent;
using Kind = aerolance::ScriptEvent::Kind;

// Events are ordered by frame, and those of one frame keep their order in the text: the line for
// frame 2 comes last but is returned first, while the move on frame 4 stays ahead of the up. A key
// line yields a KeyRelease with its point at zero.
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
    // The loop below indexes expected by the same i, so a different count has to end the test
    // here.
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
    // Coordinates that need many digits: written with six, 100.333336 would read back as 100.333.
    // The list is already in frame order, so sorting leaves each event at its own index for the
    // comparison.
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

// An assist keeps the text after its first word, without the indent or the trailing comment.
// Assist lines may stand among the events and do not count as events.
TEST(TouchScriptTest, AssistLinesAreKeptInOrderForTheGame) {
    const auto result = aerolance::parseTouchScript(
        "seed 3\nassist speed 70\n5 down 1 1\n  assist hull 1 # sturdier\n", "a.txt");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.assists, (std::vector<std::string>{"speed 70", "hull 1"}));
    EXPECT_EQ(result.events.size(), 1u);
}

TEST(TouchScriptTest, BadLinesNameTheFileAndLine) {
    // Wrong field counts, unknown words, and numbers that are malformed or out of range. Some
    // differ from accepted lines only in size: 1e9 is refused where 1e2 is read above, and speed
    // 1000 where speed 70 is kept.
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
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(result.error.rfind("s.txt:2: ", 0), 0u) << result.error;
    }
    // A seed may be given once; the second is reported at its own line, 3.
    const auto twoSeeds = aerolance::parseTouchScript("seed 5\n1 down 5 5\nseed 6\n", "s.txt");
    EXPECT_EQ(twoSeeds.error.rfind("s.txt:3: ", 0), 0u) << twoSeeds.error;
    const auto missing = aerolance::readTouchScript("/no/such/script.txt");
    EXPECT_NE(missing.error.find("/no/such/script.txt"), std::string::npos);
}

TEST(TouchScriptTest, AFileThatIsNoScriptIsRefusedWithinItsCaps) {
    enginetest::TempFolder folder("touch-caps");
    const std::string longLine = folder.file("long.txt");
    std::ofstream(longLine) << "1 down 5 5\n# " << std::string(5000, 'x') << "\n2 up 5 5\n";
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {folder.path(), folder.path() + ": is a folder, not a file"},
        {longLine, longLine + ":2: a line longer than 4096 bytes: not a touch script"},
        // Endless and without a line end: refused at the first line's cap, not read whole.
        {"/dev/zero", "/dev/zero:1: a line longer than 4096 bytes: not a touch script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = aerolance::readTouchScript(c.path);
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.events.empty());
    }
}

// The limits are 4 bytes a line and 10 in all, line ends included in the total. Three lines of
// "ab" take 9 bytes and a fourth passes 10 even without its line end, whereas "ab", "ab", "abc"
// come to exactly 10 and are accepted. Lines before the one that passes a cap are still given.
TEST(BoundedLinesTest, GivesEachLineUntilACapIsPassed) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
        const char* error;
    } cases[] = {
        {"a\nbb\n\nccc", {"a", "bb", "", "ccc"}, ""},
        {"abcd\nabcde\nab\n", {"abcd"}, "f:2: a line longer than 4 bytes"},
        {"ab\nab\nab\nab\n", {"ab", "ab", "ab"}, "f: longer than 10 bytes"},
        {"ab\nab\nab\nab", {"ab", "ab", "ab"}, "f: longer than 10 bytes"},
        {"ab\nab\nabc\n", {"ab", "ab", "abc"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        aerolance::BoundedLines lines(in, "f", {4, 10});
        std::vector<std::string> read;
        // next returns false both at the end of the text and at a cap; only error tells them
        // apart, being empty after a normal end.
        for (std::string line; lines.next(line);) {
            read.push_back(line);
        }
        EXPECT_EQ(read, c.lines);
        EXPECT_EQ(lines.error(), c.error);
    }
}

}  // namespace
