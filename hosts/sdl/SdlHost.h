#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/HostBridge.h"
#include "hosts/common/AwayState.h"
#include "hosts/sdl/FramePacer.h"
#include "hosts/sdl/HostSettings.h"
#include "hosts/sdl/SdlInput.h"
#include "hosts/sdl/TouchScript.h"
#include "hosts/sdl/WindowPlacement.h"

union SDL_Event;
struct SDL_Window;
struct SDL_WindowEvent;

namespace engine {
class EngineContext;
class SdlRenderBackend;
}  // namespace engine

namespace aerolance {

// What a platform changes in the host; the defaults are the desktop's.
struct HostPlatform {
    // Takes the game's host methods ("exitGame", "shake"); null: the host answers them itself.
    // Settings ("time-service", "seed") stay the host's.
    engine::HostBridge* methods = nullptr;
    bool fullscreen = false;  // A window the size of the screen, instead of the design size.
    // What the game is told it runs on ("platform"): "desktop" or "phone".
    std::string name = "desktop";
    // Draws through OpenGL directly rather than through SDL_Renderer: the desktop's way, where a
    // machine without a GPU rasterises in software and every pixel counts.
    bool directOpenGl = true;
    // Runs the game's start entry, which makes the application object; empty: startGame().
    std::function<void()> startGame;
    // Takes each line saying why the host stops; empty: standard error, after "aerolance: ".
    std::function<void(const std::string&)> report;
};

// The program around the engine on every platform: a window (or, headless, an image in
// memory), SDL's events as touches and keys (SdlInput), the frame loop, and the host methods the
// game calls. A window that is minimised or loses the focus is the phone's app going to the
// background: the game's background hook runs and the sound holds until it comes back. On the
// desktop the window's size, place and fullscreen are kept in the config folder.
class SdlHost : public engine::HostBridge {
public:
    explicit SdlHost(HostSettings settings, HostPlatform platform = {});
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Runs until the window closes, the game ends or the frames are done. The exit code: 0,
    // 1 when something failed (no video device, a frame not saved), 2 for a bad touch script.
    int run();

    // Without the platform's bridge, "exitGame" ends the loop and "shake" does nothing.
    bool callStaticVoidMethod(const std::string& method, const std::string& signature) override;
    [[nodiscard]] std::string setting(const std::string& name) const override;
    [[nodiscard]] std::string keyName(engine::KeyCode key) const override;
    bool rebindKey(engine::KeyCode key) override;
    [[nodiscard]] engine::KeyCode rebinding() const override;
    void resetKeyBindings() override;

private:
    void report(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    bool start();
    bool openWindow(std::unique_ptr<engine::SdlRenderBackend>& backend);
    void stop();
    int runWindow();
    // Vsync where the display's refresh is a multiple of 60, else the clock (see FramePacer).
    void choosePresentPacing();
    int runHeadless();
    void handleEvent(const SDL_Event& event);
    void onWindowEvent(const SDL_WindowEvent& event);
    // Alt+Enter and F11; true when the key was one of them.
    bool fullscreenShortcut(const SDL_Event& event);
    void toggleFullscreen();
    void setAway(AwayState::Reason reason, bool away);
    // Hands an input event to the engine for the next step, and to the record.
    void deliver(const ScriptEvent& event);
    // Queues the script's events due by `frame`.
    void feedScript(long frame);
    bool startRecording();
    bool capture(long frame);
    [[nodiscard]] bool keepsWindow() const;
    [[nodiscard]] bool hasKeyboard() const;
    // Learns how far the window manager's frame reaches around the window.
    void noteFrame();
    void keepWindowPlacement();

    HostSettings settings_;
    HostPlatform platform_;
    TouchScriptResult script_;
    std::size_t nextScriptEvent_ = 0;
    SdlInput input_;
    AwayState away_;
    std::ofstream record_;
    std::unique_ptr<engine::EngineContext> engine_;  // From SDL's start to its end.
    engine::Application* application_ = nullptr;     // Owned by engine_.
    SDL_Window* window_ = nullptr;
    engine::SdlRenderBackend* backend_ = nullptr;  // Owned by the director.
    WindowPlacement placement_;             // The window's as a window, at the place of its inside.
    FrameBorders frame_;                    // The window manager's around it, when last known.
    std::optional<WindowPlacement> asked_;  // Where it asked to open, until it first moved.
    std::uint64_t askedAt_ = 0;             // When, in SDL's ticks.
    PresentPacing pacing_;
    SwapWatch swapWatch_;
    bool displayChanged_ = false;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool captureFailed_ = false;
};

// Reads the settings from `arguments` (without the program name) over `defaults` and runs a host
// with them. The usage (--help) goes to standard output and ends with 0; wrong flags are
// reported and end with 2; otherwise SdlHost::run's code.
int runHost(const std::vector<std::string>& arguments, const HostDefaults& defaults,
            HostPlatform platform = {});

}  // namespace aerolance
