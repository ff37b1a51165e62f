/*
 * Tracks the live application in one file-level pointer that the constructor sets and the
 * destructor clears.
 */
#include "engine/core/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* liveInstance = nullptr;
}  // namespace

Application::Application() {
    if (liveInstance != nullptr) {
        log(LogLevel::Warning, "Application", "a second application replaces the first");
    }
    liveInstance = this;
}

Application::~Application() {
    // A replaced application must not clear its successor's slot.
    if (liveInstance == this) {
        liveInstance = nullptr;
    }
}

Application* Application::instance() {
    return liveInstance;
}

}  // namespace engine
