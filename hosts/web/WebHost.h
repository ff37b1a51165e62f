#pragma once

#include <memory>
#include <string>

#include "engine/core/HostBridge.h"
#include "hosts/common/AwayState.h"
#include "hosts/sdl/HostSettings.h"
#include "hosts/sdl/TouchScript.h"
#include "hosts/web/WebInput.h"

namespace engine {
class Application;
class EngineContext;
}  // namespace engine

namespace aerolance {

class WebRenderBackend;

// The program around the engine in a browser: the page's canvas, its input, the frame loop on
// the browser's animation frames, and the host methods the game calls. A hidden tab is the
// phone's app in the background. Lives as long as the page.
//
// The page's address carries the settings the desktop takes as flags, by the same names:
// ?time-service=URL&seed=N; without time-service the page's own origin serves the time.
class WebHost final : public engine::HostBridge {
public:
    explicit WebHost(HostSettings settings);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Starts the engine and the game and runs the frame loop; false (with a log line) when
    // something is missing, WebGL first.
    bool run();

    // "exitGame" has no window to close: the game stays on its start menu.
    bool callStaticVoidMethod(const std::string& method, const std::string& signature) override;
    [[nodiscard]] std::string setting(const std::string& name) const override;

private:
    static void frame(void* self);
    bool start();
    void frame();
    // The canvas takes the size of the page's window in device pixels.
    void fitCanvas();

    HostSettings settings_;
    WebInput input_;
    AwayState away_;
    std::unique_ptr<engine::EngineContext> engine_;
    engine::Application* application_ = nullptr;  // Owned by engine_.
    WebRenderBackend* backend_ = nullptr;         // Owned by the director.
    double lastMillis_ = 0.0;
};

// The settings from the page's query string (each `name=value` read as the flag --name value)
// over the web's defaults; unknown or malformed ones are reported and left out.
[[nodiscard]] HostSettings webSettings(const std::string& query);

}  // namespace aerolance
