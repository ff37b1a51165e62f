// How far a new player gets in the first battle: a reactive player (150 ms late, 20 points a
// step at most) plays it from the start menu with the starting upgrades and the tutorial, once
// per seed, with the default rules and with each assist. Run when asked:
//
//     AEROLANCE_REACTIVE_SEEDS=20 AEROLANCE_ASSETS=build/asan/assets
//         build/asan/tests/game/run/game_run_test --gtest_filter='*ReactivePlayer*'
//
// It prints, for each rule set, how many seeds reached the first boss and how many beat it.
// AEROLANCE_REACTIVE_FRAMES=DIR saves a frame every 30 steps of each try.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/Play.h"
#include "Classes/battle/bosses/BossPlane.h"
#include "Classes/battle/overlays/GameUI.h"
#include "Classes/battle/overlays/OverUI.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/foundation/Options.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/ShopScene.h"
#include "engine/core/Director.h"
#include "tests/game/support/GameTest.h"
#include "tests/game/support/ReactivePlayer.h"

namespace {

using engine::Vec2;

using gametest::kMenuStart;
using gametest::kShopStart;
constexpr std::uint32_t kFirstSeed = 1000;
// Battle time a player gets before the try counts as stopped alive.
constexpr float kBattleSeconds = 240.0f;

struct Rules {
    const char* name;
    Options options;
};

// Named in the test's listing by its name.
void PrintTo(const Rules& rules, std::ostream* out) {
    *out << rules.name;
}

Options with(void (*change)(Options&)) {
    Options options;
    change(options);
    return options;
}

const Rules kRules[] = {
    {"default", Options()},
    {"speed 80 %", with([](Options& o) { o.gameSpeed = 80; })},
    {"speed 70 %", with([](Options& o) { o.gameSpeed = 70; })},
    {"speed 60 %", with([](Options& o) { o.gameSpeed = 60; })},
    {"sturdy hull", with([](Options& o) { o.sturdyHull = true; })},
    {"less shake", with([](Options& o) { o.softShake = true; })},
    {"shot outline", with([](Options& o) { o.outlinedShots = true; })},
    {"speed 70 % and sturdy hull", with([](Options& o) {
         o.gameSpeed = 70;
         o.sturdyHull = true;
     })},
};

struct Outcome {
    bool reachedBoss = false;
    bool beatBoss = false;
    bool lost = false;
    float seconds = 0.0f;  // Of battle time, when it ended.
};

class ReactivePlayerTest : public gametest::GameTest, public ::testing::WithParamInterface<Rules> {
protected:
    Outcome playOnce(std::uint32_t seed, const Options& options) {
        // A new player each time, as the fixture starts the first.
        emptyStore();
        resetSharedState();
        Options::save(options);
        GameSettings settings = GameSettings::current();
        settings.seed = seed;
        GameSettings::setCurrent(settings);
        Outcome outcome;
        if (openStartMenu() == nullptr) {
            ADD_FAILURE() << "no start menu";
            return outcome;
        }
        headless.tap(kMenuStart);
        EXPECT_TRUE(stepUntil([this] { return headless.findFirst<ShopScene>() != nullptr; }));
        headless.tap(kShopStart);
        EXPECT_TRUE(stepUntil([this] { return headless.findFirst<Play>() != nullptr; }));

        Mediator& mediator = *Singleton<Mediator>::getInstance();
        ReactivePlayer player(headless);
        // Game time, whatever the pace: the battle's steps run, each 1/60 s.
        const long stepLimit = static_cast<long>(kBattleSeconds * 60.0f * 100.0f /
                                                 static_cast<float>(options.gameSpeed));
        const char* frames = std::getenv("AEROLANCE_REACTIVE_FRAMES");
        for (long step = 0; step < stepLimit; ++step) {
            player.play();
            headless.step();
            if (frames != nullptr && step % 30 == 0) {
                std::filesystem::create_directories(frames);
                char name[64];
                std::snprintf(name, sizeof name, "/seed-%u-%06ld.png", seed, step);
                headless.captureFrame(frames + std::string(name));
            }
            if (headless.findFirst<OverUI>() != nullptr) {
                outcome.lost = true;
                break;
            }
            for (EnemySpriteModel* enemy : mediator.enemies()) {
                outcome.reachedBoss =
                    outcome.reachedBoss || dynamic_cast<BossPlane*>(enemy) != nullptr;
            }
            if (GameDate::fStar > 1) {
                outcome.beatBoss = true;
                break;
            }
            outcome.seconds =
                static_cast<float>(step) * static_cast<float>(options.gameSpeed) / 6000.0f;
        }
        player.release();
        headless.step();
        engine::Director::instance().resume();
        return outcome;
    }
};

TEST_P(ReactivePlayerTest, FirstBattle) {
    const char* seedsText = std::getenv("AEROLANCE_REACTIVE_SEEDS");
    if (seedsText == nullptr) {
        GTEST_SKIP() << "set AEROLANCE_REACTIVE_SEEDS to the number of seeds to play";
    }
    const int seeds = std::max(1, std::atoi(seedsText));
    const Rules& rules = GetParam();
    int reached = 0;
    int beat = 0;
    std::string lines;
    for (int i = 0; i < seeds; ++i) {
        const Outcome outcome = playOnce(kFirstSeed + static_cast<std::uint32_t>(i), rules.options);
        reached += outcome.reachedBoss ? 1 : 0;
        beat += outcome.beatBoss ? 1 : 0;
        char line[96];
        std::snprintf(line, sizeof line, " %s@%.0fs",
                      outcome.beatBoss ? "beat"
                      : outcome.lost   ? "lost"
                                       : "alive",
                      outcome.seconds);
        lines += line;
    }
    std::printf("reactive player, %s: %d of %d seeds reached the first boss, %d beat it;%s\n",
                rules.name, reached, seeds, beat, lines.c_str());
}

INSTANTIATE_TEST_SUITE_P(Rules, ReactivePlayerTest, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<Rules>& rules) {
                             std::string name;
                             for (const char* c = rules.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

}  // namespace
