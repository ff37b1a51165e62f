#include "hosts/sdl/SdlHost.h"

#include <SDL.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "Classes/foundation/GameEntries.h"
#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EngineContext.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "hosts/sdl/SampleApplication.h"

namespace aerolance {

namespace {

constexpr const char* kTag = "Host";
enum Phase { kDown, kMove, kUp };

engine::Director& director() {
    return engine::Director::instance();
}

void tell(const HostPlatform& platform, const std::string& line) {
    if (platform.report) {
        platform.report(line);
    } else {
        std::fprintf(stderr, "aerolance: %s\n", line.c_str());
    }
}

}  // namespace

SdlHost::SdlHost(HostSettings settings, HostPlatform platform)
    : settings_(std::move(settings)), platform_(std::move(platform)) {
}

SdlHost::~SdlHost() {
    stop();
}

void SdlHost::report(const char* format, ...) const {
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    tell(platform_, line);
}

int SdlHost::run() {
    if (!settings_.touchScript.empty()) {
        script_ = readTouchScript(settings_.touchScript);
        if (!script_.error.empty()) {
            report("%s", script_.error.c_str());
            return 2;
        }
    }
    if (!start()) {
        return 1;
    }
    const int code = settings_.headless ? runHeadless() : runWindow();
    return captureFailed_ ? 1 : code;
}

bool SdlHost::start() {
    if (settings_.headless) {
        // No sound device either, unless SDL_AUDIODRIVER asks for one.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    const Uint32 systems = settings_.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        report("no video device (%s); --headless runs without one", SDL_GetError());
        return false;
    }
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

    // Without a folder, asset names are opened as they are (on Android, from the APK).
    if (!settings_.assetFolder.empty()) {
        if (!std::filesystem::is_directory(settings_.assetFolder)) {
            engine::log(engine::LogLevel::Warning, kTag, "no asset folder at %s",
                        settings_.assetFolder.c_str());
        }
        engine::FileUtils::instance().addSearchPath(settings_.assetFolder);
    }
    if (!settings_.dataFolder.empty()) {
        engine::KeyValueStore::instance().open(settings_.dataFolder);
    }
    engine::setHostBridge(this);

    int wide = static_cast<int>(std::lround(480 * settings_.scale));
    int high = static_cast<int>(std::lround(800 * settings_.scale));
    std::unique_ptr<engine::SdlRenderBackend> backend;
    if (settings_.headless) {
        backend = engine::SdlRenderBackend::createHeadless(wide, high);
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (platform_.fullscreen) {
            flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI;
            if (SDL_DisplayMode screen; SDL_GetDesktopDisplayMode(0, &screen) == 0) {
                wide = screen.w;
                high = screen.h;
            }
        }
        window_ = SDL_CreateWindow("Aerolance", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   wide, high, flags);
        if (window_ == nullptr) {
            report("cannot open a window (%s); --headless runs without one", SDL_GetError());
            return false;
        }
        backend = engine::SdlRenderBackend::createForWindow(window_);
    }
    if (!backend) {
        report("no renderer: %s", SDL_GetError());
        return false;
    }
    backend->setRetainFrames(!settings_.headless && settings_.capturesAny());
    backend_ = backend.get();
    director().setRenderBackend(std::move(backend));

    if (settings_.sample) {
        engine_->adoptApplication(std::make_unique<SampleApplication>());
    } else {
        // The game's start entry makes the application object; the engine's run owns it.
        if (platform_.startGame) {
            platform_.startGame();
        } else {
            startGame();
        }
        engine_->adoptApplication(
            std::unique_ptr<engine::Application>(engine::Application::instance()));
    }
    application_ = engine_->application();
    if (!application_ || !application_->applicationDidFinishLaunching()) {
        report("the game did not start");
        return false;
    }
    return true;
}

void SdlHost::stop() {
    if (!sdlStarted_) {
        return;
    }
    engine_.reset();
    application_ = nullptr;
    backend_ = nullptr;
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    SDL_Quit();
    sdlStarted_ = false;
}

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

int SdlHost::runWindow() {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Each step gets the script's events due at it; a frame to keep ends at its step.
    const engine::BeforeStep beforeStep = [this](std::uint64_t step) {
        feedScript(static_cast<long>(step));
        return settings_.capturesFrame(static_cast<long>(step));
    };
    while (!quit_ && !director().isEnding()) {
        SDL_Event event;
        if (!director().isAnimating() && SDL_WaitEventTimeout(&event, 100) != 0) {
            handleEvent(event);  // In the background: sleep until something happens.
        }
        while (SDL_PollEvent(&event) != 0) {
            handleEvent(event);
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const engine::FrameReport frame =
            director().mainLoop(static_cast<double>(now - last) / ticksPerSecond, beforeStep);
        last = now;

        const long shown = static_cast<long>(frame.lastStep);
        if (frame.drew && settings_.capturesFrame(shown)) {
            capture(shown);
        }
        if (settings_.frames && shown >= *settings_.frames) {
            break;
        }
        // Without vsync nothing else holds the loop to the frame rate.
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        const double rest = director().animationInterval() - spent;
        if (rest > 0.002) {
            SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
    return 0;
}

void SdlHost::feedScript(long frame) {
    engine::EventDispatcher& input = director().eventDispatcher();
    for (; nextScriptEvent_ < script_.events.size() &&
           script_.events[nextScriptEvent_].frame <= frame;
         ++nextScriptEvent_) {
        const ScriptEvent& event = script_.events[nextScriptEvent_];
        switch (event.kind) {
            case ScriptEvent::Kind::Down:
                input.touchBegan(0, event.point);
                break;
            case ScriptEvent::Kind::Move:
                input.touchMoved(0, event.point);
                break;
            case ScriptEvent::Kind::Up:
                input.touchEnded(0, event.point);
                break;
            case ScriptEvent::Kind::BackKey:
                input.keyReleased(engine::KeyCode::Back);
                break;
        }
    }
}

bool SdlHost::capture(long frame) {
    std::error_code error;
    std::filesystem::create_directories(settings_.captureFolder, error);
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06ld.png", frame);
    const std::string path = (std::filesystem::path(settings_.captureFolder) / name).string();
    if (!backend_->captureFrame(path)) {
        captureFailed_ = true;
        return false;
    }
    return true;
}

engine::Vec2 SdlHost::windowToOutput(float x, float y) const {
    // On high-density screens the output has more pixels than the window has points.
    int windowWide = 1, windowHigh = 1;
    SDL_GetWindowSize(window_, &windowWide, &windowHigh);
    const engine::Viewport& viewport = backend_->viewport();
    return {
        x * static_cast<float>(viewport.outputWidth) / static_cast<float>(std::max(windowWide, 1)),
        y * static_cast<float>(viewport.outputHeight) /
            static_cast<float>(std::max(windowHigh, 1))};
}

void SdlHost::touch(int phase, engine::Vec2 outputPixel) {
    engine::EventDispatcher& input = director().eventDispatcher();
    const engine::Vec2 point = backend_->outputToDesign(outputPixel);
    switch (phase) {
        case kDown:
            input.touchBegan(0, point);
            break;
        case kMove:
            input.touchMoved(0, point);
            break;
        default:
            input.touchEnded(0, point);
            break;
    }
}

void SdlHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int wide = 0, high = 0;
                SDL_GetRendererOutputSize(backend_->sdlRenderer(), &wide, &high);
                backend_->outputResized(wide, high);
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                enterBackground();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                enterForeground();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        // Touchscreens also send mouse events made from the touches; the touches count.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                touch(kDown, windowToOutput(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                touch(kMove, windowToOutput(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (mouseDown_ && event.button.button == SDL_BUTTON_LEFT &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = false;
                touch(kUp, windowToOutput(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger at a time: the first one down until it lifts. A trackpad's fingers
            // are the pointer's, not places on the screen; the mouse events carry them.
            const long long finger = event.tfinger.fingerId;
            const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.tfinger.touchId);
            if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
                device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) {
                break;
            }
            if (event.type == SDL_FINGERDOWN && activeFinger_ == -1) {
                activeFinger_ = finger;
            } else if (finger != activeFinger_) {
                break;
            }
            const engine::Viewport& viewport = backend_->viewport();
            const engine::Vec2 pixel{event.tfinger.x * static_cast<float>(viewport.outputWidth),
                                     event.tfinger.y * static_cast<float>(viewport.outputHeight)};
            const int phase = event.type == SDL_FINGERDOWN ? kDown
                              : event.type == SDL_FINGERUP ? kUp
                                                           : kMove;
            touch(phase, pixel);
            if (phase == kUp) {
                activeFinger_ = -1;
            }
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (event.key.repeat == 0 && (key == SDLK_F11 || (alt && key == SDLK_RETURN))) {
                toggleFullscreen();
            }
            break;
        }
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            engine::KeyCode code = engine::KeyCode::Unknown;
            switch (key) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    code = engine::KeyCode::Back;
                    break;
                case SDLK_MENU:
                    code = engine::KeyCode::Menu;
                    break;
                case SDLK_RETURN:
                    // Alt+Enter toggles fullscreen instead.
                    code = (event.key.keysym.mod & KMOD_ALT) != 0 ? engine::KeyCode::Unknown
                                                                  : engine::KeyCode::Enter;
                    break;
                case SDLK_SPACE:
                    code = engine::KeyCode::Space;
                    break;
                case SDLK_LEFT:
                    code = engine::KeyCode::Left;
                    break;
                case SDLK_RIGHT:
                    code = engine::KeyCode::Right;
                    break;
                case SDLK_UP:
                    code = engine::KeyCode::Up;
                    break;
                case SDLK_DOWN:
                    code = engine::KeyCode::Down;
                    break;
                default:
                    break;
            }
            if (code != engine::KeyCode::Unknown) {
                director().eventDispatcher().keyReleased(code);
            }
            break;
        }
        default:
            break;
    }
}

void SdlHost::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log(engine::LogLevel::Warning, kTag, "cannot change to %s: %s",
                    full ? "a window" : "fullscreen", SDL_GetError());
    }
}

void SdlHost::enterBackground() {
    if (!inBackground_) {
        inBackground_ = true;
        application_->applicationDidEnterBackground();
        // A phone may end a backgrounded app without another word.
        engine::KeyValueStore::instance().flush();
    }
}

void SdlHost::enterForeground() {
    if (inBackground_) {
        inBackground_ = false;
        application_->applicationWillEnterForeground();
    }
}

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

std::string SdlHost::setting(const std::string& name) const {
    if (name == "time-service") {
        return settings_.timeService;
    }
    if (name == "seed" && settings_.seed) {
        return std::to_string(*settings_.seed);
    }
    return {};
}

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
