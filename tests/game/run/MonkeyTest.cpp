// Random touches over the whole game with the hero kept alive, so that the bosses, the
// after-boss phase, the results and the next battles are met too, not only the first minute.
// It runs only when asked (AEROLANCE_MONKEY_STEPS=N, optionally AEROLANCE_MONKEY_SEED and
// AEROLANCE_MONKEY_FRAMES=folder to save a frame every 600 steps): a long run does not belong
// in the suite. AEROLANCE_MONKEY_REPLY_DELAY=N hands every later time-service reply over N steps
// after its request, so that a run repeats exactly. Most of the steering goes under the boss or the
// lowest enemy, so battles end. Every step a shop on screen must hold all it was built with.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/LoadingScene.h"
#include "Classes/battle/Mediator.h"
#include "Classes/battle/Play.h"
#include "Classes/battle/bosses/BossPlane.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/overlays/OverUI.h"
#include "Classes/battle/overlays/PauseUI.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/menus/StartScene.h"
#include "Classes/tools/AnimatePacker.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "tests/game/support/GameTest.h"
#include "tests/game/support/HeroKeeper.h"
#include "tests/game/support/ShopAudit.h"

namespace {

using engine::Vec2;

constexpr int kFramesEvery = 600;
constexpr Vec2 kPauseButton{35, 765};
// The transition builds its target on its second frame; a few more are slack.
constexpr int kLoadingStepLimit = 30;
const std::vector<Vec2> kButtons{
    {240, 340}, {430, 50},  {100, 150}, {240, 150}, {380, 150}, {240, 112}, {62, 30},
    {420, 31},  {362, 655}, {362, 500}, {362, 345}, {362, 190}, {35, 765},  {50, 50},
    {430, 50},  {446, 775}, {240, 540}, {240, 330}, {340, 290}, {140, 290}, {120, 550},
    {360, 550}, {120, 290}, {360, 290}, {420, 760}, {80, 44}};

const std::vector<engine::KeyCode> kKeys{engine::KeyCode::Back,      engine::KeyCode::Left,
                                         engine::KeyCode::Right,     engine::KeyCode::Up,
                                         engine::KeyCode::Down,      engine::KeyCode::Primary,
                                         engine::KeyCode::Secondary, engine::KeyCode::Pause};

constexpr std::size_t kActionsKept = 30;
// A shop built without its sheet logs a line per blank sprite after the line that says why.
constexpr std::size_t kLogLinesKept = 200;
// Its start and back buttons are among the taps: a mean stay is some 2,000 steps.
constexpr int kShopStepLimit = 40000;

// The shop, when it is the screen: a layer alone in its scene.
const ShopScene* shopIn(const engine::Scene* scene) {
    return scene != nullptr && !scene->children().empty()
               ? dynamic_cast<const ShopScene*>(scene->children().front())
               : nullptr;
}

// What the caches hold of the shop's sheet now: a sheet missing at build stays missing.
std::string shopSheetState() {
    const bool loaded =
        Singleton<AnimatePacker>::getInstance()->sheetsByFile().count("shop.xml") != 0;
    const bool cached =
        engine::SpriteFrameCache::instance().spriteFrameByName("start_s0.png") != nullptr;
    return std::string("\"shop.xml\" ") + (loaded ? "loaded" : "not loaded") + ", its frames " +
           (cached ? "cached" : "not cached");
}

std::string where(Vec2 point) {
    return std::to_string(static_cast<int>(point.x)) + "," +
           std::to_string(static_cast<int>(point.y));
}

int fromEnvironment(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoi(text) : otherwise;
}

Mediator& mediator() {
    return *Singleton<Mediator>::getInstance();
}

// What the player sees: the class of the running scene's first child.
std::string screenName(const engine::Scene* scene) {
    if (scene == nullptr || scene->children().empty()) {
        return "none";
    }
    return typeid(*scene->children().front()).name();
}

float underTarget() {
    const EnemySpriteModel* lowest = nullptr;
    for (const EnemySpriteModel* enemy : mediator().enemies()) {
        if (dynamic_cast<const BossPlane*>(enemy) != nullptr) {
            return enemy->positionX();
        }
        if (enemy->positionY() < 800.0f && enemy->positionY() > 250.0f &&
            (lowest == nullptr || enemy->positionY() < lowest->positionY())) {
            lowest = enemy;
        }
    }
    return lowest != nullptr ? lowest->positionX() : 240.0f;
}

class MonkeyRun : public gametest::GameTest {};

TEST_F(MonkeyRun, RandomTouchesNeverCrashOrStrandThePlayer) {
    const int steps = fromEnvironment("AEROLANCE_MONKEY_STEPS", 0);
    if (steps <= 0) {
        GTEST_SKIP() << "set AEROLANCE_MONKEY_STEPS to run";
    }
    const auto seed = static_cast<std::uint32_t>(fromEnvironment("AEROLANCE_MONKEY_SEED", 1));
    const char* frames = std::getenv("AEROLANCE_MONKEY_FRAMES");
    if (frames != nullptr) {
        std::filesystem::create_directories(frames);
    }
    GameSettings settings = GameSettings::current();
    settings.seed = seed;
    GameSettings::setCurrent(settings);
    serveDate(2026, 12, 25);
    AppDelegate application;
    ASSERT_TRUE(headless.launch(application));
    StartScene* menu = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (menu = headless.findFirst<StartScene>()) != nullptr; }));
    ASSERT_TRUE(stepUntil([menu] { return !menu->isWaitingForTime(); }));
    if (const int delay = fromEnvironment("AEROLANCE_MONKEY_REPLY_DELAY", -1); delay >= 0) {
        engine::HttpClient::setReplyDelay(static_cast<std::uint64_t>(delay));
    }

    std::mt19937 random(seed);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    engine::EventDispatcher& touches = engine::Director::instance().eventDispatcher();
    std::map<std::string, int> longestStay;
    std::map<std::string, int> visits;
    std::string screen;
    int stay = 0;
    int busyUntil = 0;
    bool fingerDown = false;
    Vec2 finger;
    Vec2 fingerGoal;
    const Play* kept = nullptr;
    std::deque<std::string> actions;
    const auto note = [&actions](int step, const std::string& what) {
        actions.push_back(std::to_string(step) + " " + what);
        if (actions.size() > kActionsKept) {
            actions.pop_front();
        }
    };
    // The engine's log lines with the step that wrote them: a failed load says why there.
    std::deque<std::string> logLines;
    std::size_t logLinesSeen = 0;
    const auto noteLogLines = [&](int step) {
        const std::vector<harness::LogLine>& lines = headless.logLines();
        for (; logLinesSeen < lines.size(); ++logLinesSeen) {
            logLines.push_back(std::to_string(step) + " " + lines[logLinesSeen].tag + ": " +
                               lines[logLinesSeen].text);
            if (logLines.size() > kLogLinesKept) {
                logLines.pop_front();
            }
        }
    };
    const auto recent = [&actions, &logLines] {
        std::string text = "\nthe last log lines:";
        for (const std::string& line : logLines) {
            text += "\n  " + line;
        }
        text += "\nthe last actions:";
        for (const std::string& action : actions) {
            text += "\n  " + action;
        }
        return text;
    };
    engine::WeakPtr<ShopScene> watchedShop;
    int shopSeenAt = 0;

    for (int step = 0; step < steps; ++step) {
        Play* battle = mediator().getPlayScene();
        if (battle != nullptr && battle != kept) {
            HeroKeeper::keepHeroAlive(*battle);
            kept = battle;
        }
        // A shop is checked whole every step, its images too, before the check of new screens.
        const ShopScene* shop = shopIn(headless.scene());
        if (shop != nullptr) {
            if (shop != watchedShop.get()) {
                watchedShop = engine::WeakPtr<ShopScene>(shop);
                shopSeenAt = step;
            }
            const std::vector<std::string> faults = gametest::shopFaults(*shop);
            std::string lacks;
            for (const std::string& fault : faults) {
                lacks += "\n  " + fault;
            }
            // Seen so at once, it was built so (or lost in its first step); later, lost after.
            ASSERT_TRUE(faults.empty())
                << "the shop first seen at step " << shopSeenAt
                << (step == shopSeenAt
                        ? " was built without"
                        : ", whole until step " + std::to_string(step - 1) + ", lost")
                << ":" << lacks << "\n"
                << shopSheetState() << recent();
        }
        const std::string now = screenName(headless.scene());
        if (now != screen) {
            screen = now;
            stay = 0;
            ++visits[screen];
            // Every new screen shows all its images: a sheet freed under it leaves blanks.
            const std::vector<std::string> blank = emptySprites(*headless.scene());
            ASSERT_TRUE(blank.empty())
                << screen << " at step " << step << " lacks " << blank.front() << recent();
        }
        longestStay[screen] = std::max(longestStay[screen], ++stay);
        ASSERT_TRUE(shop == nullptr || stay <= kShopStepLimit)
            << "no way out of the shop since step " << shopSeenAt << recent();

        if (fingerDown) {
            const Vec2 gap = fingerGoal - finger;
            if (gap.length() < 4.0f || step >= busyUntil) {
                touches.touchEnded(0, finger);
                fingerDown = false;
                note(step, "up " + where(finger));
            } else {
                finger = finger + gap * (6.0f / gap.length());
                touches.touchMoved(0, finger);
            }
        } else if (step >= busyUntil) {
            const float kind = uniform(0.0f, 1.0f);
            if (kind < 0.32f) {
                Vec2 button = kButtons[random() % kButtons.size()];
                // Mostly past the pause button in a battle, or few battles would reach a boss.
                if (battle != nullptr && button == kPauseButton && random() % 10 != 0) {
                    button = kButtons[random() % kButtons.size()];
                }
                const Vec2 at{button.x + uniform(-8, 8), button.y + uniform(-8, 8)};
                touches.touchBegan(1, at);
                touches.touchEnded(1, at);
                note(step, "tap " + where(at));
            } else if (kind < 0.4f) {
                // Every key, the back key too: on the start menu it only asks the host to quit.
                const engine::KeyCode key = kKeys[random() % kKeys.size()];
                headless.pressKey(key);
                headless.releaseKey(key);
                note(step, "key " + std::to_string(static_cast<int>(key)));
            } else if (kind < 0.45f) {
                const Vec2 at{uniform(-40, 520), uniform(-40, 840)};
                touches.touchBegan(1, at);
                touches.touchEnded(1, at);
                note(step, "tap " + where(at));
            } else {
                // A drag that takes the plane under the enemies, or anywhere, even off the
                // screen. It starts where a thumb would, not on the plane: the plane may sit
                // under a button, which would take the touch.
                const HeroPlane* hero = mediator().getHeroPlane();
                finger = {uniform(60, 420), uniform(100, 600)};
                fingerGoal =
                    kind < 0.8f && hero != nullptr
                        ? finger + Vec2{underTarget(), uniform(120, 260)} - hero->position()
                        : Vec2{uniform(-60, 540), uniform(-60, 860)};
                touches.touchBegan(0, finger);
                note(step, "down " + where(finger) + " toward " + where(fingerGoal));
                fingerDown = true;
            }
            busyUntil = step + static_cast<int>(random() % 90) + 2;
        }
        headless.step();
        noteLogLines(step);
        // A paused battle with no panel to continue from can never be left.
        if (engine::Director::instance().isPaused()) {
            ASSERT_TRUE(headless.findFirst<PauseUI>() != nullptr ||
                        headless.findFirst<OverUI>() != nullptr)
                << "paused with no panel at step " << step << recent();
        }
        if (frames != nullptr && step % kFramesEvery == 0) {
            char path[512];
            std::snprintf(path, sizeof path, "%s/frame-%07d.png", frames, step);
            headless.captureFrame(path);
        }
    }
    for (const auto& [name, longest] : longestStay) {
        std::printf("%-40s visits %4d, longest stay %6d steps\n", name.c_str(), visits[name],
                    longest);
    }
    EXPECT_LE(longestStay[typeid(LoadingScene).name()], kLoadingStepLimit);
}

}  // namespace
