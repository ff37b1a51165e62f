// Runs the built program the way scripts, bug reports and CI do.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/KeyValueStore.h"
#include "tests/engine/render/HeadlessRender.h"

namespace {

namespace fs = std::filesystem;

// Starts the built host as a separate process through the shell and judges it from outside, by its
// exit code, its error output and the pictures it saves. run puts the command together around the
// fixture's temporary folder and fills an Outcome; runInWindow adds what a window without a
// display needs and tells a test when to skip. Tests write their scripts into the folder before a
// run and read the frames after it. Runs within one test share that folder, so pictures of an
// earlier run are still there.
struct Outcome {
    int exitCode = -1;
    std::string errors;
};

class DesktopHostRunTest : public ::testing::Test {
protected:
    // The engine's sample unless told: the pictures are checked against it, not the game.
    Outcome run(const std::string& arguments, const std::string& environment = "",
                bool sample = true) {
        // Each run writes this file anew, so the text read back belongs to the latest run only.
        const std::string errors = folder_.file("stderr.txt");
        // The environment stands in front of the program, as the shell expects. The folder's paths
        // are quoted here, but the arguments go in as they are, so callers quote their own paths.
        const std::string command = environment + " '" + AEROLANCE_HOST_PROGRAM + "' " +
                                    (sample ? "--sample " : "") + "--data '" +
                                    folder_.file("data") + "' --config '" + folder_.file("config") +
                                    "' " + arguments + " 2> '" + errors + "'";
        // The result is a wait status, not an exit code, and WEXITSTATUS means something only
        // after a normal exit. Other endings give -1, which no test expects.
        const int status = std::system(command.c_str());
        Outcome result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errors);
        std::ostringstream text;
        text << in.rdbuf();
        result.errors = text.str();
        return result;
    }

    // A run in a window of SDL's offscreen driver; false where this machine has no such window.
    bool runInWindow(const std::string& arguments, Outcome& result) {
        // The graphics driver's own allocations outlive the program; they are not ours to free.
        result = run(arguments, "env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
        // Only exit code 1 with "window" in the errors counts as a machine without such a window.
        // Other failures return true, so the test goes on to its assertions and fails there.
        return result.exitCode != 1 || result.errors.find("window") == std::string::npos;
    }

    // The names are sorted because a folder is listed in no fixed order. A folder that was never
    // made gives an empty list.
    std::vector<std::string> captures() const {
        std::vector<std::string> names;
        if (fs::is_directory(folder_.file("frames"))) {
            for (const auto& entry : fs::directory_iterator(folder_.file("frames"))) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    enginetest::TempFolder folder_{"host"};
};

// Pixels that are not background.
int lit(const enginetest::Image& image, int x0, int y0, int x1, int y1) {
    // The right and bottom edges are left out. A pixel counts when its three channels add up to
    // more than 60: 20, 20, 20 does not, 21, 20, 20 does.
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color4B c = image.at(x, y);
            count += c.r + c.g + c.b > 60 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(DesktopHostRunTest, HeadlessRunSavesTheFramesAskedFor) {
    const Outcome result =
        run("--headless --frames 10 --capture-at 5 --capture-dir '" + folder_.file("frames") + "'");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(captures(), (std::vector<std::string>{"frame-000005.png"}));
    const enginetest::Image frame = enginetest::loadPng(folder_.file("frames/frame-000005.png"));
    EXPECT_EQ(frame.wide, 480);
    EXPECT_EQ(frame.high, 800);
    EXPECT_GT(lit(frame, 0, 0, 480, 800), 500);  // Something is on screen.

    ASSERT_EQ(run("--headless --frames 10 --capture-every 4 --scale 0.5 --capture-dir '" +
                  folder_.file("frames") + "'")
                  .exitCode,
              0);
    // Frame 5 is left from the first run. Every fourth of ten steps adds 4 and 8, and 12 would lie
    // past the end.
    EXPECT_EQ(captures(), (std::vector<std::string>{"frame-000004.png", "frame-000005.png",
                                                    "frame-000008.png"}));
    EXPECT_EQ(enginetest::loadPng(folder_.file("frames/frame-000008.png")).wide, 240);
}

TEST_F(DesktopHostRunTest, ReplayedTouchesReachTheScene) {
    // The sample moves its first plane to the finger; drag it to an empty corner.
    std::ofstream(folder_.file("drag.txt")) << "2 down 100 150\n3 move 60 60\n4 move 40 40\n";
    const Outcome result =
        run("--headless --frames 6 --capture-at 6 --touches '" + folder_.file("drag.txt") +
            "' --capture-dir '" + folder_.file("frames") + "'");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const enginetest::Image frame = enginetest::loadPng(folder_.file("frames/frame-000006.png"));
    // The box below is given in pixels of a full-size picture, so the size has to be right first.
    // It covers 40 by 40 pixels around the point where the drag ends.
    ASSERT_EQ(frame.wide, 480);
    // Design (40, 40) is output (40, 760).
    EXPECT_GT(lit(frame, 20, 740, 60, 780), 100);
}

TEST_F(DesktopHostRunTest, BadInputEndsWithCodeTwoAndAReason) {
    const Outcome flag = run("--headless --frames ten");
    EXPECT_EQ(flag.exitCode, 2);
    EXPECT_NE(flag.errors.find("--frames takes a whole number"), std::string::npos) << flag.errors;

    std::ofstream(folder_.file("bad.txt")) << "1 down 5 5\n2 wiggle 1 1\n";
    const Outcome script = run("--headless --frames 3 --touches '" + folder_.file("bad.txt") + "'");
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_NE(script.errors.find("bad.txt:2:"), std::string::npos) << script.errors;

    const Outcome help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
}

// The window's path: SDL's offscreen driver stands in for a display, its renderer for a GPU.
// The sound device ALSA cannot open is said in the game's one line, without ALSA's own.
TEST_F(DesktopHostRunTest, WithNoSoundDeviceOnlyTheGamesLineIsPrinted) {
    // The settings are written by the test itself, into the folder that run passes as the data
    // folder. The store is closed before the program starts and opens the same data.
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    ASSERT_TRUE(store.open(folder_.file("data")));
    store.setBool("sound", true);
    store.setBool("music", true);
    store.close();
    // The last argument leaves out the sample, since it is the game that reads the sound settings.
    // The time service is pointed at this machine, so the run asks nothing of the network.
    const Outcome game = run("--headless --frames 30 --time-service http://127.0.0.1:1/",
                             "SDL_AUDIODRIVER=alsa AUDIODEV=aerolance-no-such-device", false);
    ASSERT_EQ(game.exitCode, 0);
    const std::string& printed = game.errors;
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    const std::size_t line = printed.find("no audio device");
    // Asserted before the second search, which starts one past this place to show that the line is
    // printed once.
    ASSERT_NE(line, std::string::npos) << printed;
    EXPECT_EQ(printed.find("no audio device", line + 1), std::string::npos) << printed;
}

TEST_F(DesktopHostRunTest, WindowRunStopsAfterItsFramesAndSavesThem) {
    Outcome result;
    if (!runInWindow("--frames 12 --capture-at 10 --scale 0.5 --capture-dir '" +
                         folder_.file("frames") + "'",
                     result)) {
        GTEST_SKIP() << "no offscreen video here: " << result.errors;
    }
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // The list holds one name, so a window saves only the step asked for, as a headless run does.
    ASSERT_EQ(captures(), (std::vector<std::string>{"frame-000010.png"}));
    const enginetest::Image frame = enginetest::loadPng(folder_.file("frames/frame-000010.png"));
    EXPECT_EQ(frame.wide, 240);
    EXPECT_EQ(frame.high, 400);
    EXPECT_GT(lit(frame, 0, 0, 240, 400), 100);
}

TEST_F(DesktopHostRunTest, AWindowReplaysTouchesAtTheirStepsAndSavesTheStepItShows) {
    // The same drag as in the headless test. Its last move is at step 4, so the picture of step 6
    // must show the plane in the corner.
    std::ofstream(folder_.file("drag.txt")) << "2 down 100 150\n3 move 60 60\n4 move 40 40\n";
    Outcome result;
    if (!runInWindow("--frames 6 --capture-at 6 --touches '" + folder_.file("drag.txt") +
                         "' --capture-dir '" + folder_.file("frames") + "'",
                     result)) {
        GTEST_SKIP() << "no offscreen video here: " << result.errors;
    }
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    ASSERT_EQ(captures(), (std::vector<std::string>{"frame-000006.png"}));
    const enginetest::Image frame = enginetest::loadPng(folder_.file("frames/frame-000006.png"));
    ASSERT_EQ(frame.wide, 480);
    EXPECT_GT(lit(frame, 20, 740, 60, 780), 100) << "the plane followed the whole drag";
}

TEST_F(DesktopHostRunTest, AFrameThatCannotBeSavedFailsTheRun) {
    // A plain file stands where the folder should be, so no picture can be written into it. That
    // ends with code 1, while bad input ends with 2.
    std::ofstream(folder_.file("file")) << "not a folder";
    const Outcome result =
        run("--headless --frames 2 --capture-at 1 --capture-dir '" + folder_.file("file") + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("cannot save"), std::string::npos) << result.errors;
}

}  // namespace
