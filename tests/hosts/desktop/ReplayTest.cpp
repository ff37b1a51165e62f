// Recorded runs of the real game (runs/*.txt, written by --record), replayed headless by the
// desktop host in this process with their seed and a time service that always answers the same
// date. Each must end in the same state, and on the same frame, every time it is replayed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Options.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/Common.h"
#include "engine/core/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "hosts/sdl/SdlHost.h"
#include "hosts/sdl/TouchScript.h"
#include "tests/engine/net/TestHttpServer.h"
#include "tests/engine/render/HeadlessRender.h"
#include "tests/game/support/ScreenShown.h"

namespace aerolance {
namespace {

struct EndState {
    std::vector<std::string> screens;  // Each screen the run showed, in turn.
    int score = 0;
    int gold = 0;
    int stage = 0;
    std::map<std::string, std::string> stored;  // As the store holds them.
    std::map<std::string, int> numbers;         // As the game reads them.
    std::map<std::string, bool> flags;
    std::string lastFrame;  // The PNG's bytes.

    bool operator==(const EndState& other) const {
        return screens == other.screens && score == other.score && gold == other.gold &&
               stage == other.stage && stored == other.stored && numbers == other.numbers &&
               flags == other.flags && lastFrame == other.lastFrame;
    }
};

std::ostream& operator<<(std::ostream& out, const EndState& state) {
    for (const std::string& screen : state.screens) {
        out << screen << " > ";
    }
    out << "score " << state.score << ", gold " << state.gold << ", stage " << state.stage
        << ", frame of " << state.lastFrame.size() << " bytes";
    for (const auto& [key, value] : state.stored) {
        out << ", " << key << "=" << value;
    }
    return out;
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("AEROLANCE_ASSETS"), nullptr) << "the runs need the built assets";
        server_.route(
            "/WebTime.svc/",
            engine::testing::TestHttpServer::Route::reply(
                200, R"({"Year":2026,"Month":3,"Day":1,"Hour":9,"Minute":0,"Second":0})"));
    }

    // One replay from a new player's first start, as a fresh program would run it.
    EndState replay(const std::string& run, long frames, int attempt) {
        GameDate::init();
        const std::string data = folder_.file(run + "-data-" + std::to_string(attempt));
        const std::string frameFolder = folder_.file(run + "-frames-" + std::to_string(attempt));
        std::vector<std::string> screens;
        const int task = engine::Director::instance().addMainLoopTask([&screens] {
            const std::string shown = screenShown();
            if (screens.empty() || screens.back() != shown) {
                screens.push_back(shown);
            }
        });
        const int code = runHost(
            {"--headless", "--frames", std::to_string(frames), "--touches",
             std::string(AEROLANCE_RUNS) + "/" + run + ".txt", "--data", data, "--time-service",
             server_.url("/"), "--assets", std::getenv("AEROLANCE_ASSETS"), "--capture-at",
             std::to_string(frames), "--capture-dir", frameFolder, "--scale", "0.25"},
            {});
        engine::Director::instance().removeMainLoopTask(task);
        EXPECT_EQ(code, 0) << run;

        EndState state;
        state.screens = screens;
        state.score = GameDate::score;
        state.gold = GameDate::gold;
        state.stage = GameDate::fStar;
        for (const char* key : kStoredKeys) {
            state.stored[key] = engine::KeyValueStore::instance().getString(key);
            state.numbers[key] = Common::getIntegerForKey(key);
            state.flags[key] = Common::getBoolForKey(key);
        }
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06ld.png", frames);
        std::ifstream png(frameFolder + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << png.rdbuf();
        state.lastFrame = bytes.str();
        EXPECT_FALSE(state.lastFrame.empty()) << run;

        Singleton<Mediator>::getInstance()->freeCCArray();
        engine::KeyValueStore::instance().close();
        return state;
    }

    // Replays twice and checks that both ended alike; the state of the first for more checks.
    EndState replayTwice(const std::string& run, long frames) {
        const EndState first = replay(run, frames, 1);
        const EndState second = replay(run, frames, 2);
        EXPECT_EQ(first, second) << run;
        return first;
    }

    engine::testing::TestHttpServer server_;
    enginetest::TempFolder folder_{"replay"};
};

TEST_F(ReplayTest, TheMenuCollectsTheFirstDayAndTurnsTheEffectsOff) {
    const EndState state = replayTwice("menu", 150);
    EXPECT_EQ(state.screens, (std::vector<std::string>{"start menu"}));
    EXPECT_EQ(state.gold, 1000) << "500 to begin with and 500 for the first day";
    EXPECT_EQ(state.numbers.at("Gold"), 1000);
    EXPECT_EQ(state.numbers.at("dayCount"), 1);
    EXPECT_FALSE(state.flags.at("sound"));
    EXPECT_TRUE(state.flags.at("music"));
}

TEST_F(ReplayTest, TheShopSellsTheFirstArmourLevelAndLeadsBack) {
    const EndState state = replayTwice("shop", 200);
    EXPECT_EQ(state.screens, (std::vector<std::string>{"start menu", "shop", "start menu"}));
    EXPECT_EQ(state.numbers.at("Hplv"), 1);
    EXPECT_LT(state.numbers.at("Gold"), 1000);
    EXPECT_EQ(state.numbers.at("Gold"), state.gold);
}

// The first battle of a new player: the tutorial's first lesson is tapped, then the plane flies
// with the keys and fires both skills.
TEST_F(ReplayTest, ABattleFlownWithTouchAndKeysSpendsTheSkillsCharges) {
    const EndState state = replayTwice("battle", 900);
    EXPECT_EQ(state.screens, (std::vector<std::string>{"start menu", "shop", "loading", "battle"}));
    EXPECT_EQ(state.stage, 1);
    EXPECT_GT(state.score, 0);
    EXPECT_LT(state.numbers.at("boom"), 3);
    EXPECT_LT(state.numbers.at("light"), 3);
}

// A panel that leads out goes at once; the transition replaces the battle at the next step.
TEST_F(ReplayTest, PausedByTapAndByBackTheBattleLeadsToTheMenuWithTheRunReset) {
    const EndState state = replayTwice("pause", 800);
    EXPECT_EQ(state.screens, (std::vector<std::string>{"start menu", "shop", "loading", "battle",
                                                       "pause panel", "battle", "pause panel",
                                                       "battle", "loading", "start menu"}));
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(state.stage, 1);
}

TEST_F(ReplayTest, ALostBattleLeadsFromTheGameOverPanelToTheMenu) {
    const EndState state = replayTwice("loss", 1100);
    EXPECT_EQ(state.screens,
              (std::vector<std::string>{"start menu", "shop", "loading", "battle", "game over",
                                        "battle", "loading", "start menu"}));
    EXPECT_EQ(state.score, 0);
    EXPECT_TRUE(state.flags.at("isGuide")) << "the tutorial counts as done however it ended";
}

// The assists of the recorded run come with it: the replay plays at its speed and hull, and a
// run recorded from it carries them on.
TEST_F(ReplayTest, ARunsAssistsAreReplayedAndRecordedAgain) {
    const EndState state = replayTwice("assisted", 900);
    EXPECT_EQ(state.screens, (std::vector<std::string>{"start menu", "shop", "loading", "battle"}));
    const Options& options = Options::current();
    EXPECT_EQ(options.gameSpeed, 60);
    EXPECT_TRUE(options.sturdyHull);
    EXPECT_TRUE(options.softShake);
    EXPECT_TRUE(options.outlinedShots);
    EXPECT_FALSE(state == replay("battle", 900, 3))
        << "the same touches at full speed go elsewhere";

    const std::string record = folder_.file("assisted-again.txt");
    GameDate::init();
    EXPECT_EQ(runHost({"--headless", "--frames", "10", "--touches",
                       std::string(AEROLANCE_RUNS) + "/assisted.txt", "--record", record, "--data",
                       folder_.file("record-data"), "--time-service", server_.url("/"), "--assets",
                       std::getenv("AEROLANCE_ASSETS")},
                      {}),
              0);
    engine::KeyValueStore::instance().close();
    const TouchScriptResult again = readTouchScript(record);
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(again.assists,
              (std::vector<std::string>{"speed 60", "hull 1", "shake 1", "outline 1"}));
}

}  // namespace
}  // namespace aerolance
