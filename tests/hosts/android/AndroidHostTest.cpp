// The Android host's run on the desktop: the activity is a recording bridge and the entries it
// would post are posted by the test, so everything but SDL_main's few Android calls is covered.

#include "hosts/android/AndroidHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/HostBridge.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/net/HttpClient.h"
#include "engine/render_sdl/SdlRenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "hosts/jni/HostEntryQueue.h"
#include "tests/engine/render/HeadlessRender.h"
#include "tests/hosts/OffscreenVideo.h"

namespace aerolance {
namespace {

std::vector<std::string> seen;
engine::Vec2 touchedAt;

engine::Director& director() {
    return engine::Director::instance();
}

void pushEvent(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// A finger on the touchscreen, at a place given as a share of the screen's width and height.
void pushFinger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

// Plays the activity: records the host methods it gets and, like the real one after its
// dialog, answers "exitGame" through the exit entry.
class ActivityStandIn : public engine::HostBridge {
public:
    bool callStaticVoidMethod(const std::string& method, const std::string& signature) override {
        seen.push_back(method + signature);
        if (method == "exitGame") {
            HostEntryQueue::instance().post([] { director().end(); });
        }
        return true;
    }
};

// What the start entry makes: a scene whose back key asks the host to quit, and hooks that say
// when they run.
class ProbeGame : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        seen.push_back("launch");
        engine::Scene* scene = engine::Scene::create();
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [](const engine::Touch& touch) {
            seen.push_back("touch");
            touchedAt = touch.location();
            return true;
        };
        director().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [](engine::KeyCode key) {
            if (key == engine::KeyCode::Back) {
                engine::callHostStaticVoidMethod("exitGame", "()V");
            }
        };
        director().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
        director().runWithScene(scene);
        engine::KeyValueStore::instance().setBool("launched", true);
        return true;
    }
    void applicationDidEnterBackground() override {
        seen.push_back("background");
        director().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        seen.push_back("foreground, " +
                       std::to_string(engine::KeyValueStore::instance().pendingCount()) +
                       " writes pending");
        director().startAnimation();
    }
};

// Windows open on SDL's offscreen driver, the phone's screen here.
class AndroidHostTest : public ::testing::Test {
protected:
    void SetUp() override { seen.clear(); }
    void TearDown() override {
        HostEntryQueue::instance().drain();
        engine::KeyValueStore::instance().close();
    }

    // The start entry as nativeStart posts it, with what the game would read from the host.
    static void postStartEntry() {
        HostEntryQueue::instance().post([] {
            seen.push_back("start, time service " + engine::hostSetting("time-service"));
            new ProbeGame();
        });
    }

    enginetest::TempFolder folder_{"android-host"};
    hosttest::OffscreenVideo video_;
    ActivityStandIn activity_;
};

TEST_F(AndroidHostTest, TheQueuedStartEntryStartsTheGameAndLaterEntriesRunOnTheSteps) {
    postStartEntry();
    HostEntryQueue::instance().post([] { seen.push_back("sound"); });
    // Plays the activity posting an entry while the game runs.
    std::uint64_t steps = 0;
    const int activity = director().addMainLoopTask([&] {
        if (++steps == 3) {
            HostEntryQueue::instance().post([] {
                seen.push_back("entry at step " + std::to_string(director().totalSteps() + 1));
                engine::callHostStaticVoidMethod("shake", "()V");
            });
        }
    });

    const int code =
        runAndroidHost({"--headless", "--frames", "5", "--time-service", "https://time.example/"},
                       folder_.file("data"), activity_);
    director().removeMainLoopTask(activity);

    EXPECT_EQ(code, 0);
    // Entries posted before SDL_main run before the game launches.
    EXPECT_EQ(seen, (std::vector<std::string>{"start, time service https://time.example/", "sound",
                                              "launch", "entry at step 3", "shake()V"}));
    EXPECT_EQ(steps, 5u);
    EXPECT_EQ(engine::Application::instance(), nullptr) << "the host deletes the game it ran";
    EXPECT_EQ(engine::KeyValueStore::instance().filePath(),
              folder_.file("data") + "/" + engine::KeyValueStore::kFileName);
    EXPECT_EQ(engine::KeyValueStore::instance().pendingCount(), 0u);

    // The host's task went with the host: nothing drains the queue any more.
    int late = 0;
    HostEntryQueue::instance().post([&] { ++late; });
    director().step();
    EXPECT_EQ(late, 0);
}

TEST_F(AndroidHostTest, WithoutTheStartEntryTheHostStopsAndSaysWhy) {
    enginetest::LogCapture log;
    EXPECT_EQ(runAndroidHost({"--headless", "--frames", "2"}, "", activity_), 1);
    EXPECT_EQ(log.count("no data folder"), 1) << log.all();
    EXPECT_EQ(log.count("the game did not start"), 1) << log.all();
}

// The launch intent's extras reach the arguments, and any app may fill them.
// The phone has no certificate store libcurl finds: the host hands the client the bundle the
// package carries, and says so when the package lacks it.
TEST_F(AndroidHostTest, TheClientTrustsTheCertificatesThePackageCarries) {
    const std::filesystem::path before = std::filesystem::current_path();
    for (const bool packaged : {false, true}) {
        SCOPED_TRACE(packaged ? "packaged" : "missing");
        // Names are opened as they are, as from the APK: here from the working folder.
        std::filesystem::current_path(folder_.path());
        std::filesystem::remove(folder_.file("cacert.pem"));
        const std::string bundle = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
        if (packaged) {
            std::ofstream(folder_.file("cacert.pem")) << bundle;
        }
        postStartEntry();
        HostEntryQueue::instance().post(
            [] { engine::callHostStaticVoidMethod("exitGame", "()V"); });
        enginetest::LogCapture log;
        EXPECT_EQ(runAndroidHost({"--frames", "2"}, folder_.file("data"), activity_), 0);
        std::filesystem::current_path(before);
        EXPECT_EQ(engine::HttpClient::certificateAuthorities(), packaged ? bundle : "");
        EXPECT_EQ(log.count("no cacert.pem in the package"), packaged ? 0 : 1) << log.all();
    }
    engine::HttpClient::setCertificateAuthorities("");
}

TEST_F(AndroidHostTest, WrongArgumentsAreLoggedAndTheGameRunsOnItsDefaults) {
    struct Case {
        std::vector<std::string> arguments;
        const char* logged;
    };
    const Case cases[] = {
        {{"--time-service", "ftp://x/"}, "must be an http:// or https:// address"},
        {{"--frames", "ten"}, "--frames takes a whole number"},
        {{"--unknown"}, "unknown argument \"--unknown\""},
    };
    for (const Case& c : cases) {
        seen.clear();
        postStartEntry();
        // The player leaves at once: the activity answers with the exit entry.
        HostEntryQueue::instance().post(
            [] { engine::callHostStaticVoidMethod("exitGame", "()V"); });
        enginetest::LogCapture log;
        EXPECT_EQ(runAndroidHost(c.arguments, folder_.file("data"), activity_), 0) << c.logged;
        EXPECT_EQ(log.count("arguments ignored: "), 1) << log.all();
        EXPECT_EQ(log.count(c.logged), 1) << log.all();
        EXPECT_EQ(seen, (std::vector<std::string>{"start, time service ", "exitGame()V", "launch"}))
            << c.logged;
    }
}

TEST_F(AndroidHostTest, FullscreenGameGetsTheBackKeyTheAppSwitchesAndEndsThroughTheActivity) {
    postStartEntry();
    int screenWide = 0, screenHigh = 0, outputWide = 0, outputHigh = 0;
    HostEntryQueue::instance().post([&] {
        SDL_DisplayMode screen;
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &screen), 0) << SDL_GetError();
        screenWide = screen.w;
        screenHigh = screen.h;
        // As a phone sends them when the player switches apps and back, taps the middle of
        // the screen, then presses back.
        pushEvent(SDL_APP_WILLENTERBACKGROUND);
        pushEvent(SDL_APP_DIDENTERFOREGROUND);
        pushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
        pushFinger(SDL_FINGERUP, 0.5f, 0.5f);
        pushEvent(SDL_KEYUP, SDLK_AC_BACK);
    });
    std::uint64_t steps = 0;
    // The entries posted before the start run with it, before the window that the game's
    // surface attributes shape; the steps see the output.
    const int counter = director().addMainLoopTask([&] {
        ++steps;
        const engine::Viewport& viewport = director().renderBackend()->viewport();
        outputWide = viewport.outputWidth;
        outputHigh = viewport.outputHeight;
    });

    const int code = runAndroidHost({"--frames", "600"}, folder_.file("data"), activity_);
    director().removeMainLoopTask(counter);

    ASSERT_EQ(code, 0);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start, time service ", "launch", "background",
                                        "foreground, 0 writes pending", "touch", "exitGame()V"}));
    EXPECT_LT(steps, 10u) << "the exit entry ended the loop";
    // The middle of the screen is the middle of the design area, to within the borders'
    // whole pixels.
    EXPECT_NEAR(touchedAt.x, 240.0f, 1.0f);
    EXPECT_NEAR(touchedAt.y, 400.0f, 1.0f);
    EXPECT_GT(screenWide, 0);
    EXPECT_EQ(outputWide, screenWide);
    EXPECT_EQ(outputHigh, screenHigh);
}

}  // namespace
}  // namespace aerolance
