// The input every host shares: one finger (or the mouse) at a time, keys held by any of their
// controls, and letting go of everything.

#include "hosts/common/HostInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aerolance {
namespace {

using engine::KeyCode;
using Kind = ScriptEvent::Kind;

class HostInputTest : public ::testing::Test {
protected:
    // What reached the engine, one word per event: "down 10 20", "press Left"...
    [[nodiscard]] std::string said() const {
        std::string text;
        for (const ScriptEvent& event : events_) {
            text += text.empty() ? "" : ", ";
            text += formatScriptEvent(event).substr(2);
        }
        return text;
    }

    std::vector<ScriptEvent> events_;
    HostInput input_{[this](const ScriptEvent& event) { events_.push_back(event); }};
    const HostInput::Control left_{HostInput::kKeyboard, 80};
    const HostInput::Control a_{HostInput::kKeyboard, 4};
    const HostInput::Control padLeft_{0, 13};
};

TEST_F(HostInputTest, TheFirstFingerDownFliesAndOthersAreIgnoredUntilItLifts) {
    input_.touch(7, Kind::Down, {10, 20});
    input_.touch(8, Kind::Down, {300, 300});  // A second finger, and the mouse, are ignored.
    input_.touch(HostInput::kMouse, Kind::Down, {1, 1});
    input_.touch(8, Kind::Move, {310, 300});
    input_.touch(7, Kind::Move, {15, 25});
    input_.touch(7, Kind::Down, {16, 26});  // Browsers may say so twice.
    input_.touch(8, Kind::Up, {310, 300});
    input_.touch(7, Kind::Up, {15, 25});
    input_.touch(8, Kind::Move, {320, 300});  // Down before the first lifted: never counts.
    input_.touch(HostInput::kMouse, Kind::Down, {40, 50});
    EXPECT_EQ(said(), "down 10 20, move 15 25, up 15 25, down 40 50");
    EXPECT_TRUE(input_.touching(HostInput::kMouse));
}

TEST_F(HostInputTest, AKeyIsDownWhileAnyOfItsControlsIsHeld) {
    input_.press(left_, KeyCode::Left);
    input_.press(left_, KeyCode::Left);  // The keyboard's repeat.
    input_.press(a_, KeyCode::Left);
    input_.press(padLeft_, KeyCode::Left);
    input_.release(left_, KeyCode::Left);
    input_.release(a_, KeyCode::Left);
    input_.press(HostInput::Control{HostInput::kKeyboard, 9}, KeyCode::Unknown);
    EXPECT_EQ(said(), "press left");
    input_.releaseDevice(0);  // The pad unplugged.
    EXPECT_EQ(said(), "press left, release left");
    // A key pressed before the page had the keyboard is released all the same; a pad's is not.
    input_.release(HostInput::Control{HostInput::kKeyboard, 41}, KeyCode::Back);
    input_.release(padLeft_, KeyCode::Left);
    EXPECT_EQ(said(), "press left, release left, release back");
}

TEST_F(HostInputTest, LettingGoOfEverythingLiftsTheFingerAndReleasesEachKeyOnce) {
    input_.touch(3, Kind::Down, {100, 200});
    input_.touch(3, Kind::Move, {110, 210});
    input_.press(left_, KeyCode::Left);
    input_.press(a_, KeyCode::Left);
    input_.press(padLeft_, KeyCode::Primary);
    input_.releaseAll();
    input_.releaseAll();
    EXPECT_EQ(said(),
              "down 100 200, move 110 210, press left, press primary, release left, "
              "release primary, up 110 210");
    EXPECT_FALSE(input_.touching(3));
}

}  // namespace
}  // namespace aerolance
