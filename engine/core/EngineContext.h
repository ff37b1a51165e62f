#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class Application;

// The engine's run, from start to the one shutdown, for the host and every fixture alike.
//
// The singletons (director, runtime, caches, pool, sound, store) outlive it, so that objects
// released during static destruction still find them; this object decides when they hold
// anything. Making one starts from an empty scene graph with the given backend. Destroying it
// (or calling shutdown) ends the run in the one order that works: the scene graph, then the
// application, the animation, sprite-frame and texture caches, the pool, the backend, the
// sound device, the store's pending writes, and the host bridge. Main thread only.
class EngineContext {
public:
    explicit EngineContext(std::unique_ptr<RenderBackend> backend = nullptr);
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The application object dies in the shutdown, after its scenes and before the caches.
    void adoptApplication(std::unique_ptr<Application> application);
    [[nodiscard]] Application* application() const { return application_.get(); }

    // Once; later calls do nothing.
    void shutdown();

private:
    std::unique_ptr<Application> application_;
    bool running_ = true;
};

}  // namespace engine
