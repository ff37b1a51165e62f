#pragma once

#include "engine/core/Application.h"

namespace aerolance {

// The engine's sample, shown until the game's first screen exists: a few planes from a
// generated texture flying and turning; a touch moves the first one, the back key quits.
class SampleApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace aerolance
