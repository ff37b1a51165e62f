#include "hosts/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/render/HeadlessRender.h"

namespace {

using aerolance::ScreenRect;
using aerolance::WindowPlacement;

// A laptop's screen with a second one to its right, a little higher.
const std::vector<ScreenRect> kScreens{{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}};

TEST(WindowPlacementTest, AWindowOpensWhereItWasOnlyIfItsTitleBarCanBeGrabbed) {
    const struct {
        int x, y;
        bool kept;
    } cases[] = {
        {100, 100, true},
        {2500, -150, true},  // On the second screen, above the first one's top.
        {1850, 1000, true},  // Mostly off, but a corner of the title bar is on the first.
        {-430, 100, true},   // 50 points of the title bar still on the left.
        {-460, 100, false},  // 20 points: too little to grab.
        {100, 1070, false},  // Its top 10 points on the screen.
        {100, -30, false},   // The title bar above the first screen, where nothing is.
        {5000, 100, false},  // The screen it was on is gone.
        {2500, -600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        WindowPlacement placement;
        placement.x = c.x;
        placement.y = c.y;
        EXPECT_EQ(aerolance::isOnAScreen(placement, kScreens), c.kept);
    }
    EXPECT_FALSE(aerolance::isOnAScreen({}, {})) << "no screens known: centred";
}

TEST(WindowPlacementTest, WrittenAndReadBackWithNoFileMeaningAFirstRun) {
    enginetest::TempFolder folder("window-placement");
    const std::string config = folder.file("deep/config");
    EXPECT_FALSE(aerolance::readWindowPlacement(config));
    const WindowPlacement written{-300, 40, 720, 1200, true};
    ASSERT_TRUE(aerolance::writeWindowPlacement(config, written));
    const auto read = aerolance::readWindowPlacement(config);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->x, -300);
    EXPECT_EQ(read->y, 40);
    EXPECT_EQ(read->width, 720);
    EXPECT_EQ(read->height, 1200);
    EXPECT_TRUE(read->fullscreen);
    EXPECT_FALSE(std::filesystem::exists(config + "/window.conf.new"));

    // A folder that cannot be made: logged, not thrown.
    enginetest::LogCapture log;
    EXPECT_FALSE(
        aerolance::writeWindowPlacement(folder.file("deep/config/window.conf/x"), written));
    EXPECT_EQ(log.count("cannot keep the window's place"), 1) << log.all();
}

}  // namespace
