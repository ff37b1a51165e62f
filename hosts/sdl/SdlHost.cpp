/*
 * Runs the game in an SDL window or, headless, for a set number of frames. runHost() turns the
 * arguments into settings and gives them to an SdlHost, whose run() reads the script, opens the
 * record, calls start() and enters one of two loops; the destructor calls stop(). Script events
 * and input_'s events both go through deliver(), which passes them to the engine and adds them to
 * the record. In the window loop pacing_ decides whether the display's swap or the clock spaces
 * the frames.
 */
#include "hosts/sdl/SdlHost.h"

#include <SDL.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

#include "Classes/app/GameEntries.h"
#include "engine/asset/AssetDensity.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EngineContext.h"
#include "engine/net/HttpClient.h"
#include "engine/render_sdl/SdlRenderBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "hosts/sdl/AlsaQuiet.h"
#include "hosts/sdl/FrameTimes.h"
#include "hosts/sdl/SampleApplication.h"

namespace aerolance {

namespace {

constexpr const char* kTag = "Host";
// Repeatable runs hand each time-service reply to the game this many steps after its request.
constexpr std::uint64_t kReplySteps = 30;
// A window manager places a new window at once; a move after this is the player's.
constexpr Uint64 kPlacedWithinMs = 1000;

engine::Director& director() {
    return engine::Director::instance();
}

// Not a method, because runHost() has to report wrong flags before there is a host.
void tell(const HostPlatform& platform, const std::string& line) {
    if (platform.report) {
        platform.report(line);
    } else {
        std::fprintf(stderr, "aerolance: %s\n", line.c_str());
    }
}

// Each screen's whole area, or with `usable` what panels and docks leave of it.
std::vector<ScreenRect> screens(bool usable = false) {
    std::vector<ScreenRect> found;
    // A display whose bounds SDL cannot give is left out, so the list can be shorter than the
    // number of displays, or empty.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if ((usable ? SDL_GetDisplayUsableBounds(i, &bounds) : SDL_GetDisplayBounds(i, &bounds)) ==
            0) {
            found.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return found;
}

}  // namespace

// Both callbacks hold `this`, so the host must stay where it was built.
SdlHost::SdlHost(HostSettings settings, HostPlatform platform)
    : settings_(std::move(settings)),
      platform_(std::move(platform)),
      input_([this](const ScriptEvent& event) { deliver(event); }),
      away_([this] { input_.releaseAll(); }) {
}

// Also cleans up when run() returned early after a start() that got only part of the way.
SdlHost::~SdlHost() {
    stop();
}

void SdlHost::report(const char* format, ...) const {
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    // A message longer than 1023 characters is cut there and still ended properly.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    tell(platform_, line);
}

// Returns 2 for a script that does not read, as runHost() does for wrong flags, and 1 when the
// record, the start or a capture failed.
int SdlHost::run() {
    if (!settings_.touchScript.empty()) {
        script_ = readTouchScript(settings_.touchScript);
        if (!script_.error.empty()) {
            report("%s", script_.error.c_str());
            return 2;
        }
        // A --seed flag wins over the script's seed. This has to precede startRecording(), which
        // makes up a seed when there is none yet.
        if (!settings_.seed) {
            settings_.seed = script_.seed;
        }
    }
    if (!settings_.recordFile.empty() && !startRecording()) {
        return 1;
    }
    // The same script must meet the same replies at the same steps.
    const bool repeatable =
        settings_.headless || !settings_.touchScript.empty() || !settings_.recordFile.empty();
    // Set before start(), so that a request the game makes while launching falls under it too.
    engine::HttpClient::setReplyDelay(repeatable ? std::optional<std::uint64_t>(kReplySteps)
                                                 : std::nullopt);
    if (!start()) {
        return 1;
    }
    // Asked for after start(), when the game has launched. The sample scene is not the game, so
    // its record has no such lines.
    if (record_.is_open() && !settings_.sample) {
        for (const std::string& assist : gameAssists()) {
            record_ << "assist " << assist << "\n";
        }
        record_.flush();
    }
    const int code = settings_.headless ? runHeadless() : runWindow();
    // A failed capture does not stop the run; it shows in the exit code at the end.
    return captureFailed_ ? 1 : code;
}

bool SdlHost::startRecording() {
    if (!settings_.seed) {
        // A replay needs the battle's random numbers too.
        settings_.seed = static_cast<std::uint32_t>(std::time(nullptr));
    }
    record_.open(settings_.recordFile, std::ios::trunc);
    record_ << "# Touches and keys of one run, recorded by " << hostVersion()
            << "# Replay: aerolance --touches <this file> (with the --data folder it began with)\n"
            << "seed " << *settings_.seed << "\n";
    // Flushing now finds a file that cannot be written before the run is played, not after it.
    if (!record_.flush()) {
        report("cannot write the record to %s", settings_.recordFile.c_str());
        return false;
    }
    return true;
}

// Builds from the bottom up: SDL, engine, settings the game may ask for, application, window and
// renderer, and the game's launch last. Each failure reports its cause and returns false; what
// exists by then is left to stop().
bool SdlHost::start() {
    quietAlsa();
    if (settings_.headless) {
        // No sound device either, unless SDL_AUDIODRIVER asks for one.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Headless asks for no subsystem here, so it starts on a machine without a display.
    const Uint32 systems = settings_.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        report("no video device (%s); --headless runs without one", SDL_GetError());
        return false;
    }
    // From here on stop() has something to undo, also when a later step fails.
    sdlStarted_ = true;
    engine_ = std::make_unique<engine::EngineContext>();
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees
    // would run until killed. Asked for by name (SDL_VIDEODRIVER), they are fine.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!settings_.headless && driver != nullptr && SDL_getenv("SDL_VIDEODRIVER") == nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        report("no display to show a window on; --headless runs without one");
        return false;
    }
    // Gamepads are welcome, not needed.
    if (!settings_.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log(engine::LogLevel::Info, kTag, "no gamepads: %s", SDL_GetError());
    }

    // Without a folder, asset names are opened as they are (on Android, from the APK).
    if (!settings_.assetFolder.empty()) {
        // A missing folder is worth a warning only: the search path is added all the same and the
        // start goes on.
        if (!std::filesystem::is_directory(settings_.assetFolder)) {
            engine::log(engine::LogLevel::Warning, kTag, "no asset folder at %s",
                        settings_.assetFolder.c_str());
        }
        engine::FileUtils::instance().addSearchPath(settings_.assetFolder);
    }
    if (!settings_.dataFolder.empty()) {
        engine::KeyValueStore::instance().open(settings_.dataFolder);
    }
    // Set before the game's start entry runs, so that the game can already ask for settings there.
    engine::setHostBridge(this);
    // Platforms without a keyboard neither read nor write the bindings file. The callback that
    // saves changed bindings has its own copy of the folder's name.
    if (hasKeyboard() && !settings_.configFolder.empty()) {
        input_.setBindings(KeyBindings::read(settings_.configFolder),
                           [folder = settings_.configFolder](const KeyBindings& bindings) {
                               bindings.write(folder);
                           });
    }

    // The application comes first: it chooses the drawing surface the window is made with.
    if (settings_.sample) {
        engine_->adoptApplication(std::make_unique<SampleApplication>());
    } else {
        // The game's start entry makes the application object; the engine's run owns it.
        if (platform_.startGame) {
            platform_.startGame();
        } else {
            startGame();
        }
        // The start entry leaves its object in Application::instance(); the unique_ptr takes
        // ownership, so nothing else may delete it.
        engine_->adoptApplication(
            std::unique_ptr<engine::Application>(engine::Application::instance()));
    }
    application_ = engine_->application();
    if (application_ == nullptr) {
        report("the game did not start");
        return false;
    }

    std::unique_ptr<engine::SdlRenderBackend> backend;
    if (settings_.headless) {
        const float scale = settings_.scale.value_or(1.0f);
        // Rounded to whole pixels: a scale of 0.33 gives 158 x 264, from 158.4 and 264.
        backend = engine::SdlRenderBackend::createHeadless(
            static_cast<int>(std::lround(480 * scale)), static_cast<int>(std::lround(800 * scale)));
    } else if (!openWindow(backend)) {
        return false;
    }
    // Reached by both ways: openWindow() returns true once the window exists, even when no
    // renderer could be made for it.
    if (!backend) {
        report("no renderer: %s", SDL_GetError());
        return false;
    }
    // The window loop captures after the frame was presented, so the picture must be kept until
    // then. The headless loop captures straight after drawing.
    backend->setRetainFrames(!settings_.headless && settings_.capturesAny());
    // Before the game loads an image: the set as dense as the surface's pixels.
    if (settings_.density) {
        engine::useAssetDensity(*settings_.density);
    } else {
        engine::useAssetDensityFor(backend->viewport().scale);
    }
    // The plain pointer is taken before ownership moves to the director; stop() clears it once the
    // engine is gone.
    backend_ = backend.get();
    director().setRenderBackend(std::move(backend));
    input_.setSurface(window_, backend_);

    // Comes last because the game may load images and build scenes here, which needs the renderer,
    // the search path and the density in place.
    if (!application_->applicationDidFinishLaunching()) {
        report("the game did not start");
        return false;
    }
    return true;
}

// Chooses size, place and flags from the platform's fullscreen mode, else from the kept placement,
// else the design size in the centre. A --scale flag overrides the kept size but not the kept
// place. False, already reported, means no window; a missing renderer is left for the caller to
// find.
bool SdlHost::openWindow(std::unique_ptr<engine::SdlRenderBackend>& backend) {
    const float scale = settings_.scale.value_or(1.0f);
    placement_.width = static_cast<int>(std::lround(480 * scale));
    placement_.height = static_cast<int>(std::lround(800 * scale));
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    // The drawing scale follows the window's pixels, not its points: crisp on dense screens.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (platform_.fullscreen) {
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI;
        // When the desktop's mode cannot be read, the scaled design size stays.
        if (SDL_DisplayMode screen; SDL_GetDesktopDisplayMode(0, &screen) == 0) {
            placement_.width = screen.w;
            placement_.height = screen.h;
        }
    } else if (const auto kept =
                   keepsWindow() ? readWindowPlacement(settings_.configFolder) : std::nullopt) {
        if (!settings_.scale) {
            // The kept size as a window, even when it opens fullscreen; the screen may have
            // shrunk since, or the file been written by hand.
            const WindowPlacement fitted = fittedToScreen(*kept, screens(true));
            if (fitted.width != kept->width || fitted.height != kept->height) {
                engine::log(engine::LogLevel::Info, kTag,
                            "the kept window of %d x %d does not fit the screen: it opens at "
                            "%d x %d",
                            kept->width, kept->height, fitted.width, fitted.height);
            }
            placement_.width = fitted.width;
            placement_.height = fitted.height;
        }
        // The place is tested with the width the window will open with, which a scale flag or the
        // fitting may have changed, and against whole screens, where the fitting used the part
        // that panels leave free.
        WindowPlacement at = *kept;
        at.width = placement_.width;
        if (isOnAScreen(at, screens())) {
            x = kept->x;
            y = kept->y;
        } else {
            engine::log(engine::LogLevel::Info, kTag,
                        "the window's last place is on no screen now: it opens centred");
        }
        if (kept->fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    }
    // The renderer makes its GL surface with these when it draws with GL.
    const engine::SurfaceAttributes surface = application_->initSurfaceAttributes();
    // SDL applies these when it creates a GL window, so they must be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencilBits);
    if (platform_.directOpenGl) {
        flags |= SDL_WINDOW_OPENGL;
    }
    window_ = SDL_CreateWindow("Aerolance", x, y, placement_.width, placement_.height, flags);
    if (window_ == nullptr) {
        report("cannot open a window (%s); --headless runs without one", SDL_GetError());
        return false;
    }
    // Smaller than this, the file it leaves would not be read back.
    SDL_SetWindowMinimumSize(window_, WindowPlacement::kMinSide, WindowPlacement::kMinSide);
    // Asks where the window landed, since the centring constants are no coordinates. The answer
    // and its time are the base from which noteFrame() measures the first move.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
        asked_ = placement_;
        askedAt_ = SDL_GetTicks64();
    }
    backend = engine::SdlRenderBackend::createForWindow(
        window_, platform_.directOpenGl ? engine::SdlRenderBackend::Path::Direct
                                        : engine::SdlRenderBackend::Path::SdlRenderer);
    return true;
}

// Asked before opening and again when stopping, so a placement is written under the same
// conditions as it is read.
bool SdlHost::keepsWindow() const {
    return !settings_.headless && !platform_.fullscreen && !settings_.configFolder.empty();
}

// Learns how thick the frame is above and to the left of the window's inside. Borders that are
// both 0 count as not told, and then an early move is measured instead: a window at (100, 80) that
// moves at once to (104, 108) has a top of 28 and a left of 4.
void SdlHost::noteFrame() {
    FrameBorders borders;
    if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, nullptr, nullptr) == 0 &&
        (borders.top != 0 || borders.left != 0)) {
        frame_ = borders;
    } else if (asked_ && SDL_GetTicks64() - askedAt_ < kPlacedWithinMs) {
        // A window manager that does not tell its frame's size puts the frame where the window
        // asked to be: its first move shows where the inside lies in the frame.
        frame_ = {placement_.y - asked_->y, placement_.x - asked_->x};
    }
    // One try only: after this call a move says nothing about the frame.
    asked_.reset();
}

// Reads flags and borders from the window, so it must run before the window is destroyed.
void SdlHost::keepWindowPlacement() {
    if (window_ == nullptr || !keepsWindow()) {
        return;
    }
    // A fullscreen window has no frame: the last one known as a window is kept.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) {
        noteFrame();
    }
    WindowPlacement kept = withFrameAt(placement_, placement_.x, placement_.y, frame_);
    kept.fullscreen = fullscreen;
    writeWindowPlacement(settings_.configFolder, kept);
}

// Undoes start(). The flag makes a second call harmless, and a host that never started SDL has
// nothing to undo. The order matters: the placement needs the window, and the record's last line
// needs the director's step count.
void SdlHost::stop() {
    if (!sdlStarted_) {
        return;
    }
    keepWindowPlacement();
    if (record_.is_open()) {
        // How far a headless replay (--frames) must run to see it all.
        record_ << "# ended after " << director().totalSteps() << " steps\n";
        record_.close();
    }
    // Let go before the window and SDL, so that what the engine built on them does not outlive
    // them.
    engine_.reset();
    // Put back, like the reply delay below, so that a later host in this process does not begin
    // with this run's values.
    engine::FileUtils::instance().setDensity(1);
    application_ = nullptr;
    backend_ = nullptr;
    input_.setSurface(nullptr, nullptr);
    engine::HttpClient::setReplyDelay(std::nullopt);
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    SDL_Quit();
    sdlStarted_ = false;
}

// Runs without a clock or any waiting. Frame and step numbers are the same here: events for frame
// 10 are fed, step 10 runs, and a capture of frame 10 shows the state after it. Without a frame
// count it returns at once.
int SdlHost::runHeadless() {
    const long frames = settings_.frames.value_or(0);
    for (long frame = 1; frame <= frames && !director().isEnding(); ++frame) {
        feedScript(frame);
        director().step();
        // Only the frames to keep are drawn: drawing is most of a headless frame's cost.
        if (settings_.capturesFrame(frame)) {
            director().drawFrame();
            capture(frame);
        }
    }
    return 0;
}

// One turn waits for a deadline if the last turn did not, takes the events, lets mainLoop() run
// steps and draw, checks the swap, saves a wanted frame and tests whether to end. Under clock
// pacing the wait of a drawn frame sits inside mainLoop(), in the hook set before presenting.
int SdlHost::runWindow() {
    SteadyClock clock;
    FramePacer pacer(director().animationInterval());
    choosePresentPacing();
    std::vector<FrameTime> frameTimes;
    const bool timing = !settings_.frameTimesFile.empty();
    // A drawn frame waits for its deadline once drawn, then presents: its spacing is the
    // pacer's whatever its work took.
    const auto waitForDeadline = [this, &pacer, &clock] {
        // Read anew for each wait, so that a changed animation interval takes effect at the next
        // deadline.
        pacer.setInterval(director().animationInterval());
        pacer.waitForNextFrame(clock);
    };
    double drawn = 0.0;
    // The time is taken between the two waits: after the backend's, so that `drawn` includes the
    // drawing, and before the pacer's, so that idle time does not count as work. The hook refers
    // to locals of this function.
    backend_->setBeforePresent([this, &waitForDeadline, &clock, &drawn] {
        if (pacing_.sleeps) {
            backend_->waitForFrame();
        }
        drawn = clock.now();
        if (pacing_.sleeps) {
            waitForDeadline();
        }
    });
    // False at first, so the first turn under clock pacing calls the pacer, which starts its grid.
    bool drewLast = false;
    double last = clock.now();
    // Each step gets the script's events due at it; a frame to keep ends at its step.
    const engine::BeforeStep beforeStep = [this](std::uint64_t step) {
        feedScript(static_cast<long>(step));
        return settings_.capturesFrame(static_cast<long>(step));
    };
    while (!quit_ && !director().isEnding()) {
        SDL_Event event;
        if (!director().isAnimating()) {
            // The timeout has the loop look at the director again ten times a second even when no
            // event comes.
            if (SDL_WaitEventTimeout(&event, 100) != 0) {
                handleEvent(event);  // In the background: sleep until something happens.
            }
            // Without a restart the deadlines from before the pause would all lie in the past.
            pacer.restart();
        }
        // Several display events in one turn set one flag and so cost one new choice.
        if (displayChanged_) {
            displayChanged_ = false;
            choosePresentPacing();
        }
        if (pacing_.sleeps && !drewLast) {
            waitForDeadline();  // A frame without a step drew nothing that waited.
        }
        const double woke = clock.now();
        while (SDL_PollEvent(&event) != 0) {
            handleEvent(event);
        }
        // What a frame-times record compares, taken only when one is kept.
        const std::size_t images = timing ? engine::TextureCache::instance().size() : 0;
        const engine::Scene* scene = timing ? director().runningScene() : nullptr;
        // The time passed in runs from one wake to the next, so it includes the previous frame's
        // work and its waiting.
        const engine::FrameReport frame = director().mainLoop(woke - last, beforeStep);
        last = woke;
        drewLast = frame.drew;
        const double shown = clock.now();
        if (timing && frame.drew) {
            // The sizes are unsigned, so a cache that shrank from 40 to 35 images must count as 0
            // gained and not wrap round.
            const std::size_t now = engine::TextureCache::instance().size();
            frameTimes.push_back({woke, drawn, shown, frame.steps, frame.lastStep,
                                  static_cast<int>(now > images ? now - images : 0),
                                  director().runningScene() != scene});
        }
        // Asked only while the swap does the pacing. Once it fails, the default PresentPacing,
        // interval 0 with sleeping, holds until the next choosePresentPacing().
        if (frame.drew && !pacing_.sleeps &&
            !swapWatch_.holds(shown - woke, director().animationInterval())) {
            engine::log(engine::LogLevel::Info, kTag,
                        "the swap does not wait for the display: frames are paced by the clock");
            backend_->setSwapInterval(0);
            pacing_ = {};
        }

        // A turn can run several steps; the picture shows the last. beforeStep ends the turn at a
        // step to capture, so a wanted frame is not run past.
        const long shownStep = static_cast<long>(frame.lastStep);
        // A turn that drew nothing has the same last step as before and would save it twice.
        if (frame.drew && settings_.capturesFrame(shownStep)) {
            capture(shownStep);
        }
        // Not a test for equality, because a turn of several steps can pass the number asked for.
        if (settings_.frames && shownStep >= *settings_.frames) {
            break;
        }
    }
    // The backend outlives this function, and the hook's references would dangle.
    backend_->setBeforePresent({});
    // Reported only: the run's exit code stays 0.
    if (timing && !writeFrameTimes(settings_.frameTimesFile, frameTimes)) {
        report("cannot write the frame times to %s", settings_.frameTimesFile.c_str());
    }
    return 0;
}

// Decides between swap and clock for the display the window is on, at the start and after a change
// of display. A display or mode that cannot be read gives a refresh of 0, which stands for
// unknown.
void SdlHost::choosePresentPacing() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int refreshHz =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    // The namespace is spelt out because the method of the same name hides the free function.
    pacing_ = aerolance::choosePresentPacing(refreshHz, engine::SdlRenderBackend::vsyncWanted());
    // A refused interval of 0 is let pass, as nothing waits on the swap then. Any other refusal
    // turns the swap's wait off and leaves the pacing to the clock.
    if (!backend_->setSwapInterval(pacing_.swapInterval) && pacing_.swapInterval != 0) {
        engine::log(engine::LogLevel::Info, kTag,
                    "no swap interval %d at %d Hz (%s): frames are paced by the clock",
                    pacing_.swapInterval, refreshHz, SDL_GetError());
        backend_->setSwapInterval(0);
        pacing_ = {};
    }
    // Counts taken under the former pacing say nothing about the new one.
    swapWatch_ = {};
}

void SdlHost::deliver(const ScriptEvent& event) {
    deliverToEngine(event);
    if (record_.is_open()) {
        // Queued now, the event is delivered by the next step.
        ScriptEvent recorded = event;
        // After 41 finished steps the event is recorded for frame 42, the step at which a replay
        // feeds it.
        recorded.frame = static_cast<long>(director().totalSteps()) + 1;
        // Flushed line by line: a run that crashes is the one worth having.
        record_ << formatScriptEvent(recorded) << '\n' << std::flush;
    }
}

// The position only moves forward and the loop stops at the first later event, so the events must
// be sorted by frame. An event whose frame has already passed is still delivered.
void SdlHost::feedScript(long frame) {
    for (; nextScriptEvent_ < script_.events.size() &&
           script_.events[nextScriptEvent_].frame <= frame;
         ++nextScriptEvent_) {
        deliver(script_.events[nextScriptEvent_]);
    }
}

bool SdlHost::capture(long frame) {
    std::error_code error;
    // The error is not looked at: without the folder the capture below fails and is noted.
    std::filesystem::create_directories(settings_.captureFolder, error);
    char name[32];
    // Frame 42 becomes frame-000042.png; the zeros keep the files in frame order when sorted by
    // name.
    std::snprintf(name, sizeof name, "frame-%06ld.png", frame);
    const std::string path = (std::filesystem::path(settings_.captureFolder) / name).string();
    if (!backend_->captureFrame(path)) {
        // Remembered for run(), which turns it into the exit code; both loops ignore the return
        // value.
        captureFailed_ = true;
        return false;
    }
    return true;
}

void SdlHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setAway(AwayState::kAppInBackground, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setAway(AwayState::kAppInBackground, false);
            break;
        default:
            // The fullscreen keys are looked at first, so what they use does not reach the game's
            // input.
            if (!fullscreenShortcut(event)) {
                input_.handle(event);
            }
            break;
    }
}

void SdlHost::onWindowEvent(const SDL_WindowEvent& event) {
    // Size and place are noted only while windowed, so that placement_ still describes the window
    // when the game quits in fullscreen.
    const bool windowed = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            backend_->syncOutputSize();
            if (windowed) {
                SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
            }
            break;
        }
        case SDL_WINDOWEVENT_MOVED:
            if (windowed) {
                placement_.x = event.data1;
                placement_.y = event.data2;
                // Called after the new place is stored, because it compares placement_ with the
                // place asked for.
                noteFrame();
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            setAway(AwayState::kMinimised, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so both events end that state.
        case SDL_WINDOWEVENT_MAXIMIZED:
            setAway(AwayState::kMinimised, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setAway(AwayState::kUnfocused, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setAway(AwayState::kUnfocused, false);
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            displayChanged_ = true;  // Its refresh may differ.
            break;
        default:
            break;
    }
}

bool SdlHost::fullscreenShortcut(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key != SDLK_F11 && !(alt && key == SDLK_RETURN)) {
        return false;
    }
    // The first press toggles, while held-key repeats and the release are only swallowed;
    // otherwise holding the key would flip the window back and forth.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        toggleFullscreen();
    }
    return true;
}

// Leaves placement_ alone; the window events that follow bring it up to date.
void SdlHost::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log(engine::LogLevel::Warning, kTag, "cannot change to %s: %s",
                    full ? "a window" : "fullscreen", SDL_GetError());
    }
}

// Uses the application without a test, so events may be handled only after start() has set it.
void SdlHost::setAway(AwayState::Reason reason, bool away) {
    away_.set(reason, away, *application_);
}

// A platform with its own method table answers for itself. Otherwise just calls without arguments
// or result, "()V" in JNI's notation, are taken. "shake" is accepted and does nothing; an unknown
// method gives false.
bool SdlHost::callStaticVoidMethod(const std::string& method, const std::string& signature) {
    if (platform_.methods != nullptr) {
        return platform_.methods->callStaticVoidMethod(method, signature);
    }
    if (signature != "()V") {
        return false;
    }
    if (method == "exitGame") {
        requestGameExit();  // No dialog here: the desktop confirms at once.
        return true;
    }
    return method == "shake";
}

// Answers the game's questions by name. The assists are those of the replayed script, joined by
// commas: "a" and "b" give "a,b", and without a script the answer is empty. Names not handled here
// go on to the settings.
std::string SdlHost::setting(const std::string& name) const {
    if (name == "assists") {
        std::string lines;
        for (const std::string& assist : script_.assists) {
            lines += (lines.empty() ? "" : ",") + assist;
        }
        return lines;
    }
    if (name == "platform") {
        return platform_.name;
    }
    return settings_.gameSetting(name);
}

// Goes by the platform's exact name; showing, changing and resetting key bindings all depend on
// it.
bool SdlHost::hasKeyboard() const {
    return platform_.name == "desktop";
}

std::string SdlHost::keyName(engine::KeyCode key) const {
    return hasKeyboard() ? input_.bindings().nameOf(key) : std::string();
}

bool SdlHost::rebindKey(engine::KeyCode key) {
    return hasKeyboard() && input_.rebind(key);
}

engine::KeyCode SdlHost::rebinding() const {
    return input_.rebinding();
}

void SdlHost::resetKeyBindings() {
    if (hasKeyboard()) {
        input_.resetBindings();
    }
}

// Help and version go to standard output with exit code 0; wrong flags go through tell() with 2.
// The host is a local, so its destructor has run stop() by the time the code is returned.
int runHost(const std::vector<std::string>& arguments, const HostDefaults& defaults,
            HostPlatform platform) {
    const HostSettingsResult parsed = parseHostSettings(arguments, defaults);
    if (parsed.help) {
        std::fputs(parsed.message.c_str(), stdout);
        return 0;
    }
    if (!parsed.settings) {
        tell(platform, parsed.message);
        return 2;
    }
    SdlHost host(*parsed.settings, std::move(platform));
    return host.run();
}

}  // namespace aerolance
