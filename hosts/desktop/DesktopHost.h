#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/HostBridge.h"
#include "hosts/desktop/HostSettings.h"
#include "hosts/desktop/TouchScript.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class SdlRenderBackend;
}

namespace aerolance {

// The program around the engine on a desktop: a window (or, headless, an image in memory),
// SDL's events as touches and keys, the frame loop, and the host methods the game calls.
class DesktopHost : public engine::HostBridge {
public:
    explicit DesktopHost(HostSettings settings);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs until the window closes, the game ends or the frames are done. The exit code: 0,
    // 1 when something failed (no video device, a frame not saved), 2 for a bad touch script.
    int run();

    // "exitGame" ends the loop; "shake" has nothing to shake here.
    bool callStaticVoidMethod(const std::string& method, const std::string& signature) override;
    [[nodiscard]] std::string setting(const std::string& name) const override;

private:
    bool start();
    void stop();
    int runWindow();
    int runHeadless();
    void handleEvent(const SDL_Event& event);
    void touch(int phase, engine::Vec2 outputPixel);
    void toggleFullscreen();
    void enterBackground();
    void enterForeground();
    // Queues the script's events due by `frame`.
    void feedScript(long frame);
    bool capture(long frame);
    [[nodiscard]] engine::Vec2 windowToOutput(float x, float y) const;

    HostSettings settings_;
    TouchScriptResult script_;
    std::size_t nextScriptEvent_ = 0;
    std::unique_ptr<engine::Application> application_;
    SDL_Window* window_ = nullptr;
    engine::SdlRenderBackend* backend_ = nullptr;  // Owned by the director.
    bool sdlStarted_ = false;
    bool mouseDown_ = false;
    long long activeFinger_ = -1;
    bool inBackground_ = false;
    bool quit_ = false;
    bool captureFailed_ = false;
};

}  // namespace aerolance
