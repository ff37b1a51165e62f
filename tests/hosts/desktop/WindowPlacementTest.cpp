#include "hosts/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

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

TEST(WindowPlacementTest, TheGameKeepsOnlyWindowsThatFitAndThatItReadsBack) {
    // Usable areas: the laptop's under a 32-point panel, the second screen's whole.
    const std::vector<ScreenRect> usable{{0, 32, 1920, 1048}, {1920, -200, 1280, 1024}};
    const struct {
        const char* name;
        WindowPlacement asked;
        int width, height;  // As it opens, written and read back.
    } cases[] = {
        {"fits", {100, 100, 480, 800, false}, 480, 800},
        {"taller than the panel leaves", {100, 100, 960, 1600, false}, 629, 1048},
        {"every screen's size", {0, 0, 16384, 16384, true}, 1048, 1048},
        {"mostly on the second screen", {2000, -100, 2000, 4000, false}, 512, 1024},
        {"on no screen: the first one's", {90000, 0, 1000, 5000, false}, 210, 1048},
        {"shrunk below the smallest", {100, 100, 60, 40, false}, 120, 120},
    };
    enginetest::TempFolder folder("window-fit");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement fitted = aerolance::fittedToScreen(c.asked, usable);
        EXPECT_EQ(fitted.width, c.width);
        EXPECT_EQ(fitted.height, c.height);
        EXPECT_EQ(fitted.fullscreen, c.asked.fullscreen) << "fullscreen stays a flag";

        ASSERT_TRUE(aerolance::writeWindowPlacement(folder.path(), fitted));
        const auto read = aerolance::readWindowPlacement(folder.path());
        ASSERT_TRUE(read) << "the game wrote a file it refuses";
        EXPECT_EQ(read->width, c.width);
        EXPECT_EQ(read->height, c.height);
    }

    // Whatever the window manager leaves the window at, the file takes it back.
    const WindowPlacement odd[] = {{-5000000, 5000000, 60, 40, false}, {0, 0, 99999, 1, true}};
    for (const auto& placement : odd) {
        ASSERT_TRUE(aerolance::writeWindowPlacement(folder.path(), placement));
        EXPECT_TRUE(aerolance::readWindowPlacement(folder.path()));
    }
}

TEST(WindowPlacementTest, AWindowReopenedWhereItsFrameWasStaysPut) {
    const struct {
        const char* name;
        aerolance::FrameBorders borders;
    } cases[] = {{"no window manager", {0, 0}}, {"a title bar", {22, 1}}, {"thick", {37, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPlacement kept{300, 200, 480, 800, false};
        // A window opened at a place has its frame there and its inside within the frame.
        for (int run = 0; run < 5; ++run) {
            kept = aerolance::withFrameAt(kept, kept.x + c.borders.left, kept.y + c.borders.top,
                                          c.borders);
        }
        EXPECT_EQ(kept.x, 300);
        EXPECT_EQ(kept.y, 200);
    }
}

TEST(WindowPlacementTest, AFileThatIsNoWindowFileIsIgnoredWithALogLine) {
    enginetest::TempFolder folder("window-odd");
    const std::string file = folder.file("window.conf");
    const struct {
        const char* name;
        std::function<void()> make;
        const char* logged;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(file); }, "is a folder"},
        {"endless", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         "a line longer than 256 bytes"},
        {"too long", [&] { std::ofstream(file) << std::string(5000, '\n'); },
         "longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        c.make();
        enginetest::LogCapture log;
        EXPECT_FALSE(aerolance::readWindowPlacement(folder.path()));
        EXPECT_EQ(log.count(c.logged), 1) << log.all();
    }
}

}  // namespace
