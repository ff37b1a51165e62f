// Recorded runs of the real game (runs/*.txt, written by --record), replayed headless by the
// desktop host in this process with their seed and a time service that always answers the same
// date. Each must end in the same state, and on the same frame, every time it is replayed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Options.h"
#include "Classes/foundation/Singleton.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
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
    std::uint64_t layout = 0;  // Of every node on every frame (sceneLayout).
    std::string lastFrame;     // The PNG's bytes.

    // The same game, whatever it looked like.
    [[nodiscard]] bool sameGame(const EndState& other) const {
        return screens == other.screens && score == other.score && gold == other.gold &&
               stage == other.stage && stored == other.stored && numbers == other.numbers &&
               flags == other.flags && layout == other.layout;
    }
    bool operator==(const EndState& other) const {
        return sameGame(other) && lastFrame == other.lastFrame;
    }
};

std::ostream& operator<<(std::ostream& out, const EndState& state) {
    for (const std::string& screen : state.screens) {
        out << screen << " > ";
    }
    out << "score " << state.score << ", gold " << state.gold << ", stage " << state.stage
        << ", layout " << state.layout << ", frame of " << state.lastFrame.size() << " bytes";
    for (const auto& [key, value] : state.stored) {
        out << ", " << key << "=" << value;
    }
    return out;
}

// Folds where every node of the running scene stands into `hash`: its place, size, scale,
// turn and whether it shows, which the game's logic, its touches and its collisions go by.
std::uint64_t withSceneLayout(std::uint64_t hash) {
    auto fold = [&hash](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    std::vector<const engine::Node*> pending{engine::Director::instance().runningScene()};
    while (!pending.empty()) {
        const engine::Node* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        for (const float value : {node->positionX(), node->positionY(), node->contentSize().width,
                                  node->contentSize().height, node->scaleX(), node->scaleY(),
                                  node->rotation(), node->isVisible() ? 1.0f : 0.0f}) {
            fold(value);
        }
        pending.insert(pending.end(), node->children().begin(), node->children().end());
    }
    return hash;
}

// The screens a run showed and the values it stored, as runs/<run>.end.json keeps them: the web
// build's browser test checks its replay of the same run against the same file.
std::string endJson(const EndState& state) {
    std::string json = "{\n  \"screens\": [";
    const char* comma = "";
    for (const std::string& screen : state.screens) {
        json += comma + ("\"" + screen + "\"");
        comma = ", ";
    }
    json += "],\n  \"stored\": {";
    comma = "\n";
    for (const auto& [key, value] : state.stored) {
        json += comma + ("    \"" + key + "\": \"" + value + "\"");
        comma = ",\n";
    }
    return json + "\n  }\n}\n";
}

// AEROLANCE_KEEP_RUNS=1 writes the file anew, after a change that means to alter the run.
void expectKeptEnd(const std::string& run, const EndState& state) {
    const std::string path = std::string(AEROLANCE_RUNS) + "/" + run + ".end.json";
    if (std::getenv("AEROLANCE_KEEP_RUNS") != nullptr) {
        std::ofstream(path) << endJson(state);
    }
    std::ifstream file(path);
    std::ostringstream kept;
    kept << file.rdbuf();
    EXPECT_EQ(kept.str(), endJson(state)) << path << " (AEROLANCE_KEEP_RUNS=1 writes it anew)";
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running. That matters because replay()
        // makes a std::string from this variable, which must not be null.
        ASSERT_NE(std::getenv("AEROLANCE_ASSETS"), nullptr) << "the runs need the built assets";
        // The date is fixed at 1 March 2026, so what the game gives for a day does not depend on
        // when the tests run.
        server_.route(
            "/WebTime.svc/",
            engine::testing::TestHttpServer::Route::reply(
                200, R"({"Year":2026,"Month":3,"Day":1,"Hour":9,"Minute":0,"Second":0})"));
    }

    // One replay from a new player's first start, as a fresh program would run it, drawn with
    // the images of `density`.
    EndState replay(const std::string& run, long frames, int attempt, int density = 1,
                    const std::string& scale = "0.25") {
        GameDate::init();
        const std::string kind =
            run + "-" + std::to_string(density) + "x-" + std::to_string(attempt);
        const std::string data = folder_.file(kind + "-data");
        const std::string frameFolder = folder_.file(kind + "-frames");
        std::vector<std::string> screens;
        std::uint64_t layout = 14695981039346656037ull;
        const int task = engine::Director::instance().addMainLoopTask([&screens, &layout] {
            const std::string shown = screenShown();
            if (screens.empty() || screens.back() != shown) {
                screens.push_back(shown);
            }
            layout = withSceneLayout(layout);
        });
        const int code = runHost(
            {"--headless", "--frames", std::to_string(frames), "--touches",
             std::string(AEROLANCE_RUNS) + "/" + run + ".txt", "--data", data, "--time-service",
             server_.url("/"), "--assets", std::getenv("AEROLANCE_ASSETS"), "--capture-at",
             std::to_string(frames), "--capture-dir", frameFolder, "--scale", scale, "--density",
             std::to_string(density)},
            {});
        engine::Director::instance().removeMainLoopTask(task);
        EXPECT_EQ(code, 0) << run;

        EndState state;
        state.screens = screens;
        state.layout = layout;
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
        // Does not stop the test, so the caller's own checks on the first state still run and can
        // show which part is wrong.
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
    expectKeptEnd("menu", state);
}

TEST_F(ReplayTest, TheShopSellsTheFirstArmourLevelAndLeadsBack) {
    const EndState state = replayTwice("shop", 200);
    EXPECT_EQ(state.screens, (std::vector<std::string>{"start menu", "shop", "start menu"}));
    EXPECT_EQ(state.numbers.at("Hplv"), 1);
    EXPECT_LT(state.numbers.at("Gold"), 1000);
    EXPECT_EQ(state.numbers.at("Gold"), state.gold);
    expectKeptEnd("shop", state);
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
    // Both pauses are followed by "battle": the first because play resumes, the second because the
    // panel is gone one step before the loading screen takes over.
    EXPECT_EQ(state.screens, (std::vector<std::string>{"start menu", "shop", "loading", "battle",
                                                       "pause panel", "battle", "pause panel",
                                                       "battle", "loading", "start menu"}));
    // Leaving for the menu drops the score and puts the stage back to the first.
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(state.stage, 1);
}

TEST_F(ReplayTest, ALostBattleLeadsFromTheGameOverPanelToTheMenu) {
    const EndState state = replayTwice("loss", 1100);
    // The "battle" after "game over" is no second fight: the panel goes first, and the battle
    // shows until the transition replaces it.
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

double luminance(const enginetest::Image& image, int x, int y) {
    const engine::Color4B c = image.at(x, y);
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// How sharp a picture is: the mean squared step in brightness to the next pixel across and
// down. A stretched picture spreads each edge over more pixels in smaller steps.
double edgeEnergy(const enginetest::Image& image) {
    double sum = 0;
    for (int y = 0; y + 1 < image.high; ++y) {
        for (int x = 0; x + 1 < image.wide; ++x) {
            const double here = luminance(image, x, y);
            const double across = luminance(image, x + 1, y) - here;
            const double down = luminance(image, x, y + 1) - here;
            sum += across * across + down * down;
        }
    }
    return sum / (static_cast<double>(image.wide - 1) * (image.high - 1));
}

// `image` enlarged `factor` times with bilinear filtering, as a GPU stretches a texture.
enginetest::Image enlarged(const enginetest::Image& image, int factor) {
    enginetest::Image out;
    out.wide = image.wide * factor;
    out.high = image.high * factor;
    out.rgba.resize(static_cast<std::size_t>(out.wide) * out.high * 4);
    auto source = [factor](int at, int size, int& low, int& high, double& t) {
        const double u = std::clamp((at + 0.5) / factor - 0.5, 0.0, size - 1.0);
        low = static_cast<int>(u);
        high = std::min(low + 1, size - 1);
        t = u - low;
    };
    for (int y = 0; y < out.high; ++y) {
        int y0 = 0, y1 = 0;
        double ty = 0;
        source(y, image.high, y0, y1, ty);
        for (int x = 0; x < out.wide; ++x) {
            int x0 = 0, x1 = 0;
            double tx = 0;
            source(x, image.wide, x0, x1, tx);
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int sx, int sy) {
                    return static_cast<double>(
                        image.rgba[(static_cast<std::size_t>(sy) * image.wide + sx) * 4 + c]);
                };
                const double top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                const double bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                out.rgba[(static_cast<std::size_t>(y) * out.wide + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return out;
}

// The mean difference per colour channel between `small` and `big` shrunk to its size, each
// pixel of it the average of the `big` pixels it covers.
double meanDifferenceShrunk(const enginetest::Image& small, const enginetest::Image& big) {
    const int factor = big.wide / small.wide;
    double sum = 0;
    for (int y = 0; y < small.high; ++y) {
        for (int x = 0; x < small.wide; ++x) {
            const engine::Color4B one = small.at(x, y);
            const std::uint8_t channels[] = {one.r, one.g, one.b};
            for (int c = 0; c < 3; ++c) {
                double average = 0;
                for (int dy = 0; dy < factor; ++dy) {
                    for (int dx = 0; dx < factor; ++dx) {
                        const engine::Color4B texel = big.at(x * factor + dx, y * factor + dy);
                        average += c == 0 ? texel.r : c == 1 ? texel.g : texel.b;
                    }
                }
                sum += std::abs(average / (factor * factor) - channels[c]);
            }
        }
    }
    return sum / (3.0 * small.wide * small.high);
}

// The images are drawn for the screen's density; what the game does is not.
TEST_F(ReplayTest, EveryRunPlaysAlikeWithTheImagesOfEveryDensity) {
    const std::pair<const char*, long> runs[] = {
        {"menu", 150}, {"shop", 200}, {"battle", 900}, {"pause", 800}, {"loss", 1100}};
    for (const auto& [run, frames] : runs) {
        const EndState one = replay(run, frames, 1);
        for (const int density : {2, 3}) {
            const EndState dense = replay(run, frames, 1, density);
            EXPECT_TRUE(dense.sameGame(one))
                << run << " at " << density << "x: " << dense << "\n  at 1x: " << one;
        }
    }
}

// At twice the size the 2x images show the same scene as the 1x ones at their own size, with
// sharper edges than the 1x picture stretched as a GPU would stretch it.
TEST_F(ReplayTest, TwiceAsLargeTheTwoXImagesShowTheSameSceneSharper) {
    for (const auto& [run, frames] :
         {std::pair<const char*, long>{"menu", 150}, std::pair<const char*, long>{"battle", 900}}) {
        SCOPED_TRACE(run);
        auto picture = [&](int density, const std::string& scale) {
            const std::string png = replay(run, frames, 1, density, scale).lastFrame;
            const std::string path = folder_.file(std::string(run) + "-" + std::to_string(density) +
                                                  "x-" + scale + ".png");
            std::ofstream(path, std::ios::binary) << png;
            return enginetest::loadPng(path);
        };
        const enginetest::Image one = picture(1, "1");
        const enginetest::Image two = picture(2, "2");
        ASSERT_EQ(one.wide, 480);
        ASSERT_EQ(two.wide, 960);
        const enginetest::Image stretched = enlarged(one, 2);

        const double difference = meanDifferenceShrunk(one, two);
        const double sharp = edgeEnergy(two);
        const double soft = edgeEnergy(stretched);
        std::printf(
            "%s: 2x shrunk against 1x: %.2f per channel; edge energy 2x %.1f, 1x "
            "stretched %.1f (%.2f times)\n",
            run, difference, sharp, soft, sharp / soft);
        EXPECT_LT(difference, 3.0);
        EXPECT_GT(sharp, 1.5 * soft);
    }
}

}  // namespace
}  // namespace aerolance
