#pragma once

#include "engine/core/Application.h"

// The application object: sets up the design area and the frame rate and opens the start menu.
class AppDelegate : public engine::Application {
public:
    [[nodiscard]] engine::SurfaceAttributes initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    // The frame loop stops and starts again; music is left alone. A battle that was running
    // comes back with its pause panel open.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
