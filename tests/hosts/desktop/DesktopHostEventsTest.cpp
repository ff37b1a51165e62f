// The desktop host in this process, on SDL's offscreen driver, fed SDL's own events: focus and
// minimising, the keyboard, a virtual gamepad, the kept window and the record of a run.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/HostBridge.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "hosts/sdl/KeyBindings.h"
#include "hosts/sdl/SdlHost.h"
#include "hosts/sdl/WindowPlacement.h"
#include "tests/engine/render/HeadlessRender.h"
#include "tests/hosts/OffscreenVideo.h"

namespace aerolance {
namespace {

using engine::KeyCode;

// Runs the desktop host inside the test process with a small probe game, pushes SDL events at
// chosen steps and compares the log that comes out. runWindow ties this together: it hooks a task
// into the main loop, calls runHost on the fixture's temporary data and config folders, and
// unhooks the task again. The probe, the host's report callback and one of the tests append to the
// same list, so the order of its entries is the order in which things happened. The tests of kept
// settings run the host several times over one folder, to see what a run leaves for the next.
std::vector<std::string> seen;

engine::Director& director() {
    return engine::Director::instance();
}

// A key missing from the table is logged as "other", so an unexpected key still breaks the
// comparison instead of passing unnoticed.
const char* nameOf(KeyCode key) {
    static const std::map<KeyCode, const char*> names{
        {KeyCode::Back, "back"},       {KeyCode::Enter, "enter"},
        {KeyCode::Left, "left"},       {KeyCode::Right, "right"},
        {KeyCode::Up, "up"},           {KeyCode::Down, "down"},
        {KeyCode::Primary, "primary"}, {KeyCode::Secondary, "secondary"},
        {KeyCode::Pause, "pause"},
    };
    const auto found = names.find(key);
    return found != names.end() ? found->second : "other";
}

// Notes every key, touch and hook it hears, and whether the sound was held at each hook.
class ProbeGame : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [](KeyCode key) {
            seen.push_back(std::string("press ") + nameOf(key));
        };
        keys->onKeyReleased = [](KeyCode key) {
            seen.push_back(std::string("release ") + nameOf(key));
        };
        director().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [](const engine::Touch&) {
            seen.push_back("touch");
            return true;
        };
        director().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
        director().runWithScene(scene);
        return true;
    }
    // The log entry is made before the animation stops, so it holds the step count and the sound's
    // state as the host left them when it called the hook.
    void applicationDidEnterBackground() override {
        seen.push_back(hook("background"));
        director().stopAnimation();
    }
    // The tests expect the sound to be still held at this point: the host may let it go only after
    // this hook.
    void applicationWillEnterForeground() override {
        seen.push_back(hook("foreground"));
        director().startAnimation();
    }

private:
    // Besides building the log text it stores the step count, one entry per hook. Two trips away
    // therefore give four entries, in the order background, foreground, background, foreground.
    static std::string hook(const std::string& name) {
        hookSteps.push_back(director().totalSteps());
        return name + (engine::AudioEngine::instance().isOutputHeld() ? ", sound held" : "");
    }

public:
    // Static because the probe is created inside runHost and no test has a pointer to it. It
    // outlives a test, so SetUp has to clear it.
    static inline std::vector<std::uint64_t> hookSteps;
};

// SDL copies the event into its queue, so the local may go away. The host acts on it when it next
// reads the queue, not during this call.
void pushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

// The key's name and its place are given apart, because the host binds some keys by one and some
// by the other. A repeat other than 0 marks the event as the keyboard's own repeat.
void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode place, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = place;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
}

// Motion and button events lie differently in SDL's union, so the coordinates go into the member
// that matches the type. They count from the top left of the window, y downwards.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

// The host's one window.
SDL_Window* theWindow() {
    // SDL numbers its windows from 1, and a later run's window may have a higher number, so the
    // first id that still names a window is taken. With none open the result is null.
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            return window;
        }
    }
    return nullptr;
}

class DesktopHostEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log and the step counts are not members of the fixture, so entries of an earlier
        // test in the same process would otherwise still be there.
        seen.clear();
        ProbeGame::hookSteps.clear();
        // The offscreen window may never get the focus that pads' events otherwise wait for.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        // SDL's dummy driver needs no sound card. Both variables have to be set before runHost
        // starts SDL, which reads them from the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Runs a window of the probe for `frames` frames; `atStep` runs at the start of each step.
    int runWindow(long frames, const std::function<void(std::uint64_t)>& atStep,
                  std::vector<std::string> flags = {}) {
        // The task runs before the step is counted, so one is added: with two steps done the
        // callback is told 3.
        const int task = director().addMainLoopTask([&] { atStep(director().totalSteps() + 1); });
        std::vector<std::string> arguments{"--frames", std::to_string(frames),
                                           "--data",   folder_.file("data"),
                                           "--config", folder_.file("config")};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        HostPlatform platform;
        // Events need no drawing, and the GL driver's own allocations would outlive the test.
        platform.directOpenGl = false;
        platform.startGame = [] { new ProbeGame(); };
        // The host's own messages go into the same list, so one that no test expects breaks the
        // exact comparison.
        platform.report = [](const std::string& line) { seen.push_back("report: " + line); };
        const int code = runHost(arguments, {}, std::move(platform));
        // The task refers to this call's parameter, so it must be gone before the function
        // returns; a later run would otherwise call it too.
        director().removeMainLoopTask(task);
        return code;
    }

    // A missing file gives an empty string, which the tests then print or compare like any other
    // text.
    std::string configFile() const {
        std::ifstream in(folder_.file("config") + "/" + WindowPlacement::kFileName);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    hosttest::OffscreenVideo video_;
    // New for each test, but shared by the runs within one, which is how a second run finds the
    // files of the first.
    enginetest::TempFolder folder_{"desktop-events"};
};

TEST_F(DesktopHostEventsTest, LosingFocusOrMinimisingIsGoingToTheBackground) {
    // Atomic because SDL calls the timer's function on a thread of its own, while the test reads
    // the flag on this one.
    std::atomic<bool> focusBack{false};
    SDL_TimerID timer = 0;
    const int code = runWindow(20, [&](std::uint64_t step) {
        if (step == 3) {
            pushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
        } else if (step == 5) {
            // Away while the arrow is held: it is let go of when the game comes back.
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            // Lost and regained in one batch still has to give the whole pair of hooks, and the
            // release of left only after the foreground one.
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (step == 8) {
            // Restored but still without the focus: away until the focus comes back too.
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            // Two reasons to be away at once give a single background entry: the expected log has
            // just one more pair for this step.
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
            // No step runs while the game is away, so this callback could not push the focus event
            // itself. The timer does it from outside after 300 ms.
            timer = SDL_AddTimer(
                300,
                [](Uint32, void* flag) -> Uint32 {
                    // Set before the event is pushed, so the flag is already true by the time the
                    // event can bring the game back.
                    static_cast<std::atomic<bool>*>(flag)->store(true);
                    SDL_Event event{};
                    event.type = SDL_WINDOWEVENT;
                    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
                    SDL_PushEvent(&event);
                    // Returning 0 keeps SDL from calling the timer again.
                    return 0;
                },
                &focusBack);
        }
    });
    // The timer points at a local of this test, so it is removed before the first assertion that
    // could return early. For a timer that has already fired the call does nothing.
    SDL_RemoveTimer(timer);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"press left", "background, sound held",
                                              "foreground, sound held", "release left",
                                              "background, sound held", "foreground, sound held"}));
    // Had the restored window alone brought the game back, the remaining steps could end before
    // the timer fired and leave the flag false.
    EXPECT_TRUE(focusBack) << "the game came back only with the focus";
    // Nothing ran while away.
    ASSERT_EQ(ProbeGame::hookSteps.size(), 4u);
    // Equal counts at the two hooks of a pair mean that no step ran between them.
    EXPECT_EQ(ProbeGame::hookSteps[0], ProbeGame::hookSteps[1]);
    EXPECT_EQ(ProbeGame::hookSteps[2], ProbeGame::hookSteps[3]);
    EXPECT_FALSE(engine::AudioEngine::instance().isOutputHeld());
}

// The first part taps keys one after another, the second holds one direction with two keys. All of
// it lands in one log, so a stray press anywhere makes the comparison fail.
TEST_F(DesktopHostEventsTest, KeysAreBoundByNameOrPlaceAndADirectionIsHeldWhileAnyKeyHoldsIt) {
    bool checked = false;
    const int code = runWindow(20, [&checked](std::uint64_t step) {
        if (step == 2) {
            const struct {
                SDL_Keycode key;
                SDL_Scancode place;
            } taps[] = {
                {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
                {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
                // By place: the key where W is on a US keyboard, whatever letter it shows.
                {SDLK_z, SDL_SCANCODE_W},
                {SDLK_x, SDL_SCANCODE_X},
                {SDLK_c, SDL_SCANCODE_C},
                {SDLK_p, SDL_SCANCODE_P},
                {SDLK_F11, SDL_SCANCODE_F11},  // Fullscreen, not the game's.
                {SDLK_q, SDL_SCANCODE_Q},      // Nothing.
            };
            // Each tap is a press, a repeat and a release, and the repeat must add nothing to the
            // log. Of the eight taps six leave one pair each, Escape and Backspace both as back;
            // F11 and Q leave none.
            for (const auto& tap : taps) {
                pushKey(SDL_KEYDOWN, tap.key, tap.place);
                pushKey(SDL_KEYDOWN, tap.key, tap.place, 1);  // The keyboard's repeat.
                pushKey(SDL_KEYUP, tap.key, tap.place);
            }
        } else if (step == 4) {
            // The arrow and A both hold left. Letting the arrow go must leave the direction held
            // by A, with no second press and no early release.
            pushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
            pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
            pushKey(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT);
        } else if (step > 4 && !checked &&
                   SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYUP) == 0) {
            // Once the host has taken the pushes of step 4: a slow machine may run steps 4 to 6
            // in one frame, before the events of step 4 are read.
            checked = true;
            // Noted in the shared log, so its place between "press left" and "release left" shows
            // that the direction outlasted the arrow key.
            seen.push_back(director().eventDispatcher().isKeyDown(KeyCode::Left) ? "left held"
                                                                                 : "left free");
            // The last key holding left goes up, and only now may the release be heard.
            pushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
        }
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"press back", "release back", "press back",
                                              "release back", "press up", "release up",
                                              "press primary", "release primary", "press secondary",
                                              "release secondary", "press pause", "release pause",
                                              "press left", "left held", "release left"}));
}

// The first run rebinds a key, uses it and leaves it in the config folder. The second run over the
// same folder starts with it and then resets it.
TEST_F(DesktopHostEventsTest, AKeyReboundByTheGameIsKeptInTheConfigFolderForTheNextRun) {
    const int code = runWindow(20, [](std::uint64_t step) {
        if (step == 2) {
            EXPECT_EQ(engine::hostKeyName(KeyCode::Primary), "X");
            EXPECT_EQ(engine::hostSetting("platform"), "desktop");
            EXPECT_TRUE(engine::hostRebindKey(KeyCode::Primary));
            EXPECT_FALSE(engine::hostRebindKey(KeyCode::Back)) << "the back keys stay";
            // The refused request for the back key must not disturb the wait already begun for
            // primary.
            EXPECT_EQ(engine::hostRebinding(), KeyCode::Primary);
            pushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);  // Fixed: the wait goes on.
            pushKey(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT);
            pushKey(SDL_KEYDOWN, SDLK_j, SDL_SCANCODE_J);  // Taken, and never heard.
            pushKey(SDL_KEYUP, SDLK_j, SDL_SCANCODE_J);
        } else if (step == 5) {
            // Unknown means that no key is being waited for any more, so J has ended the wait.
            EXPECT_EQ(engine::hostRebinding(), KeyCode::Unknown);
            EXPECT_EQ(engine::hostKeyName(KeyCode::Primary), "J");
            // J now presses primary and X presses nothing, so the two taps together leave a single
            // pair in the log.
            pushKey(SDL_KEYDOWN, SDLK_j, SDL_SCANCODE_J);
            pushKey(SDL_KEYUP, SDLK_j, SDL_SCANCODE_J);
            pushKey(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X);  // Free now.
            pushKey(SDL_KEYUP, SDLK_x, SDL_SCANCODE_X);
        }
    });
    ASSERT_EQ(code, 0);
    // The left arrow and the first J, both pushed during the wait, are absent here: the game hears
    // no key that the wait consumes or passes over.
    EXPECT_EQ(seen, (std::vector<std::string>{"press primary", "release primary"}));
    std::ifstream kept(folder_.file("config") + "/" + KeyBindings::kFileName);
    std::ostringstream text;
    text << kept.rdbuf();
    // The line's end is part of the search, so a longer key name beginning with J would not match.
    EXPECT_NE(text.str().find("primary J\n"), std::string::npos) << text.str();

    // The next run starts with it; a reset brings the defaults back and keeps them.
    seen.clear();
    ASSERT_EQ(runWindow(6,
                        [](std::uint64_t step) {
                            if (step == 2) {
                                EXPECT_EQ(engine::hostKeyName(KeyCode::Primary), "J");
                                engine::hostResetKeyBindings();
                                EXPECT_EQ(engine::hostKeyName(KeyCode::Primary), "X");
                            }
                        }),
              0);
    // Read back from the folder after the run, so this checks what the reset left on disk and not
    // just the bindings in memory.
    EXPECT_EQ(KeyBindings::read(folder_.file("config")), KeyBindings());
}

// Checks the bindings without a host: a round trip through the text form, the exchange of keys
// between two actions, and the refusal of whole files that are broken in one place.
TEST(KeyBindingsTest, AFileThatDoesNotReadAsBindingsGivesTheDefaultsWithALogLine) {
    KeyBindings chosen;
    ASSERT_TRUE(chosen.bind(KeyCode::Left, SDL_SCANCODE_H));
    ASSERT_TRUE(chosen.bind(KeyCode::Pause, SDL_SCANCODE_SPACE));
    // Compared while left is on H and pause on Space, so the round trip carries changed bindings
    // and not only the defaults.
    EXPECT_EQ(KeyBindings::parse(chosen.format()), chosen) << chosen.format();
    // H already belongs to left, so the two exchange keys: up takes H and left gets W, which up
    // had. No action is left without a key.
    EXPECT_TRUE(chosen.bind(KeyCode::Up, SDL_SCANCODE_H)) << "taken from left, which gets W";
    EXPECT_EQ(chosen.nameOf(KeyCode::Left), "W");
    EXPECT_FALSE(chosen.bind(KeyCode::Up, SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(chosen.bind(KeyCode::Back, SDL_SCANCODE_Q));

    // The cut at 7 is the length of "left A" with its line end. Cases built that way swap the
    // first line of the defaults for a broken one, so they depend on that being the first line.
    const std::string defaults = KeyBindings().format();
    // In turn: too few lines, an action given twice, an unknown action, a fixed key, an unknown
    // key name, right given twice with left missing, and 5000 characters of no meaning.
    for (const std::string& broken :
         {std::string("left A\n"), defaults + "left B\n", "jump A\n" + defaults.substr(7),
          "left Escape\n" + defaults.substr(7), "left Nokey\n" + defaults.substr(7),
          "right A\n" + defaults.substr(7), std::string(5000, 'x')}) {
        SCOPED_TRACE(broken.substr(0, 40));
        enginetest::TempFolder folder("keys");
        std::ofstream(folder.file(KeyBindings::kFileName)) << broken;
        // A new capture for each case, started just before the read, so the count of one belongs
        // to this file alone.
        const enginetest::LogCapture log;
        EXPECT_EQ(KeyBindings::read(folder.path()), KeyBindings());
        EXPECT_EQ(log.count("does not read as key bindings"), 1) << log.all();
    }
}

TEST_F(DesktopHostEventsTest, AGamepadPluggedInWhileTheGameRunsSteersAndPressesButtons) {
    int device = -1;
    SDL_Joystick* pad = nullptr;
    // Played in order, one entry at a time. The axis runs from -32768 to 32767: -30000 presses
    // left, -14000, about 43% of the way, still holds it, and 0 lets it go while down stays
    // pressed.
    const std::vector<std::function<void(SDL_Joystick*)>> changes{
        [](SDL_Joystick* p) { SDL_JoystickSetVirtualButton(p, SDL_CONTROLLER_BUTTON_A, 1); },
        [](SDL_Joystick* p) { SDL_JoystickSetVirtualButton(p, SDL_CONTROLLER_BUTTON_A, 0); },
        [](SDL_Joystick* p) { SDL_JoystickSetVirtualButton(p, SDL_CONTROLLER_BUTTON_START, 1); },
        [](SDL_Joystick* p) { SDL_JoystickSetVirtualButton(p, SDL_CONTROLLER_BUTTON_START, 0); },
        [](SDL_Joystick* p) { SDL_JoystickSetVirtualAxis(p, SDL_CONTROLLER_AXIS_LEFTX, -30000); },
        // Back towards the middle, but not far enough to let go.
        [](SDL_Joystick* p) { SDL_JoystickSetVirtualAxis(p, SDL_CONTROLLER_AXIS_LEFTX, -14000); },
        [](SDL_Joystick* p) { SDL_JoystickSetVirtualAxis(p, SDL_CONTROLLER_AXIS_LEFTY, 30000); },
        [](SDL_Joystick* p) { SDL_JoystickSetVirtualAxis(p, SDL_CONTROLLER_AXIS_LEFTX, 0); },
        [](SDL_Joystick* p) { SDL_JoystickSetVirtualButton(p, SDL_CONTROLLER_BUTTON_BACK, 1); },
    };
    std::size_t next = 0;
    // The frame of the latest change. With 10 here, the next change is made at frame 12 or later.
    std::uint64_t lastFrame = 0;
    // Two frames after the last: a slow machine runs several steps in one frame, whose pad
    // changes would all reach the host in one update.
    const auto due = [&lastFrame] { return director().totalFrames() >= lastFrame + 2; };
    // The nine changes and the unplugging need at least twenty frames after the pad is attached,
    // so forty leave room for a slow start.
    const int code = runWindow(40, [&](std::uint64_t step) {
        if (step == 2) {
            device =
                SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
            // The open handle is what the virtual buttons and axes are set through. If attaching
            // failed the handle is null, and none of the later branches runs.
            pad = SDL_JoystickOpen(device);
            lastFrame = director().totalFrames();
        } else if (pad != nullptr && next < changes.size() && due()) {
            changes[next++](pad);
            lastFrame = director().totalFrames();
        } else if (pad != nullptr && next == changes.size() && due()) {
            // Pulled out with the stick down and Back held: both are let go of.
            SDL_JoystickClose(pad);
            // Null ends the sequence, so the pad is detached only once.
            pad = nullptr;
            SDL_JoystickDetachVirtual(device);
        }
    });
    ASSERT_EQ(code, 0);
    // The index stays negative where SDL cannot make virtual pads. The run itself must still have
    // ended well, which is why its code is checked first.
    if (device < 0) {
        GTEST_SKIP() << "no virtual gamepads in this SDL";
    }
    // Eight entries in a fixed order and two releases. The count is asserted first because the
    // ranges below step back two from the end.
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.end() - 2),
              (std::vector<std::string>{"press primary", "release primary", "press pause",
                                        "release pause", "press left", "press down", "release left",
                                        "press back"}));
    // Compared as a set, since the order in which an unplugged pad's keys are released does not
    // matter.
    EXPECT_EQ(std::set<std::string>(seen.end() - 2, seen.end()),
              (std::set<std::string>{"release back", "release down"}));
}

TEST_F(DesktopHostEventsTest, TheWindowIsKeptBetweenRunsAndABrokenOrLostPlaceIsLetGo) {
    // Writing a file does not create its folder, so that is made first. The unnamed stream closes
    // at the end of its statement, so the text is on disk before the next run reads it.
    auto keep = [&](const std::string& text) {
        std::filesystem::create_directories(folder_.file("config"));
        std::ofstream(folder_.file("config") + "/" + WindowPlacement::kFileName) << text;
    };
    const auto noSteps = [](std::uint64_t) {};

    // The first run writes what it opened.
    ASSERT_EQ(runWindow(3, noSteps), 0);
    std::optional<WindowPlacement> kept = readWindowPlacement(folder_.file("config"));
    ASSERT_TRUE(kept) << configFile();
    EXPECT_EQ(kept->width, 480);
    EXPECT_EQ(kept->height, 800);
    EXPECT_FALSE(kept->fullscreen);

    keep("x 30\ny 40\nwidth 300\nheight 500\nfullscreen 0\n");
    ASSERT_EQ(runWindow(3, noSteps), 0);
    // The file comes back character for character: opening the window at a kept place must not
    // shift or resize it.
    EXPECT_EQ(configFile(), "x 30\ny 40\nwidth 300\nheight 500\nfullscreen 0\n");

    // --scale wins over the kept size; a place on no screen is centred.
    keep("x 90000\ny 40\nwidth 300\nheight 500\nfullscreen 0\n");
    enginetest::LogCapture log;
    ASSERT_EQ(runWindow(3, noSteps, {"--scale", "0.5"}), 0);
    kept = readWindowPlacement(folder_.file("config"));
    ASSERT_TRUE(kept);
    // Half of the design width of 480, not the 300 in the file.
    EXPECT_EQ(kept->width, 240);
    EXPECT_LT(kept->x, 5000);
    EXPECT_EQ(log.count("on no screen"), 1) << log.all();

    // A kept size past the screen opens, and is kept, at the largest that fits, in its shape.
    keep("x 0\ny 0\nwidth 16384\nheight 16384\nfullscreen 1\n");
    enginetest::LogCapture hugeLog;
    ASSERT_EQ(runWindow(3, noSteps), 0);
    EXPECT_EQ(hugeLog.count("does not fit the screen"), 1) << hugeLog.all();
    kept = readWindowPlacement(folder_.file("config"));
    ASSERT_TRUE(kept) << configFile();
    SDL_Rect usable{};
    // The bounds can be asked for only while SDL's video is up, so it is started here for the
    // question and given back after it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The kept size was square, so keeping its shape makes both sides the shorter side of the
    // usable area: 1024 by 768 would give 768 by 768.
    EXPECT_EQ(kept->width, std::min(usable.w, usable.h));
    EXPECT_EQ(kept->height, kept->width);
    EXPECT_TRUE(kept->fullscreen);

    // A window shrunk by hand stops at the smallest size the file takes back.
    keep("x 30\ny 40\nwidth 300\nheight 500\nfullscreen 0\n");
    ASSERT_EQ(runWindow(3,
                        [](std::uint64_t step) {
                            if (step == 1) {
                                // Both sides asked for are below the minimum. Without a floor the
                                // run would write a file that the next one refuses as broken.
                                SDL_SetWindowSize(theWindow(), 60, 40);
                            }
                        }),
              0);
    kept = readWindowPlacement(folder_.file("config"));
    ASSERT_TRUE(kept) << configFile();
    EXPECT_EQ(kept->width, WindowPlacement::kMinSide);
    EXPECT_EQ(kept->height, WindowPlacement::kMinSide);

    // In turn: a word for a number, a missing line, a line given twice, a width too small, two
    // values on one line, and bytes that are no settings at all.
    const char* const broken[] = {
        "x 30\ny 40\nwidth banana\nheight 500\nfullscreen 0\n",
        "x 30\ny 40\nwidth 300\nheight 500\n",
        "x 30\nx 31\ny 40\nwidth 300\nheight 500\nfullscreen 0\n",
        "x 30\ny 40\nwidth 3\nheight 500\nfullscreen 0\n",
        "x 30 40\ny 40\nwidth 300\nheight 500\nfullscreen 1\n",
        "\x01\x02 binary",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        keep(text);
        enginetest::LogCapture brokenLog;
        ASSERT_EQ(runWindow(3, noSteps), 0);
        EXPECT_EQ(brokenLog.count("ignoring the broken window settings"), 1) << brokenLog.all();
        kept = readWindowPlacement(folder_.file("config"));
        ASSERT_TRUE(kept) << "written over at the end";
        // The default width, although some of the broken texts hold a readable 300: a file with
        // one bad line is dropped whole.
        EXPECT_EQ(kept->width, 480);
    }
}

// Pushes a drag and some keys in two batches, then reads the record back with the reader used for
// replays. What was done is compared exactly; the steps are compared only with each other, because
// they depend on the machine's speed.
TEST_F(DesktopHostEventsTest, ARecordedRunHoldsEveryTouchAndKeyAtItsStepWithTheSeed) {
    const std::string record = folder_.file("run.txt");
    bool secondPushed = false;
    const int code = runWindow(
        10,
        [&secondPushed](std::uint64_t step) {
            if (step == 3) {
                pushMouse(SDL_MOUSEBUTTONDOWN, 100, 700);  // The window is the design area.
                pushMouse(SDL_MOUSEMOTION, 110, 690);
                return;
            }
            // Once the host has taken the first pushes: a slow machine may run steps 3 and 4
            // in one frame, whose events are all taken together.
            const bool firstTaken =
                SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) == 0;
            // The flag makes the second batch go out once only, at the first later step that finds
            // no mouse event still waiting.
            if (step > 3 && !secondPushed && firstTaken) {
                secondPushed = true;
                pushMouse(SDL_MOUSEBUTTONUP, 110, 690);
                pushKey(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X);
                pushKey(SDL_KEYUP, SDLK_x, SDL_SCANCODE_X);
                // A release with no press before it, which still has to be recorded as the release
                // of back.
                pushKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
            }
        },
        {"--record", record, "--seed", "77"});
    ASSERT_EQ(code, 0);
    const TouchScriptResult replay = readTouchScript(record);
    ASSERT_EQ(replay.error, "");
    EXPECT_EQ(replay.seed, 77u);
    // Each at the step that took it: the pushes of one step are taken together, by a later
    // one.
    std::vector<std::string> lines;
    for (const ScriptEvent& event : replay.events) {
        // A formatted event starts with its step. Cutting up to the first space leaves "down 100
        // 100", where the window's y of 700 has become 800 - 700 = 100.
        const std::string line = formatScriptEvent(event);
        lines.push_back(line.substr(line.find(' ') + 1));
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"down 100 100", "move 110 110", "up 110 110",
                                        "press primary", "release primary", "release back"}));
    ASSERT_EQ(replay.events.size(), 6u);
    // The pushes are made while step 3 is already running, so a later step is the first that can
    // take them.
    EXPECT_GT(replay.events[0].frame, 3);
    EXPECT_EQ(replay.events[1].frame, replay.events[0].frame);
    EXPECT_GT(replay.events[2].frame, replay.events[1].frame);
    // The finger's lift and the last key release were pushed together, so they must carry the same
    // step.
    EXPECT_EQ(replay.events[5].frame, replay.events[2].frame);
}

}  // namespace
}  // namespace aerolance
