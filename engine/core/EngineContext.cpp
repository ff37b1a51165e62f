/*
 * Starts a run by purging the director before it takes the new backend, and ends it once: running_
 * is cleared first, so the destructor does nothing after an explicit shutdown.
 */
#include "engine/core/EngineContext.h"

#include <utility>

#include "engine/asset/AnimationCache.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/HostBridge.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

EngineContext::EngineContext(std::unique_ptr<RenderBackend> backend) {
    Director& director = Director::instance();
    // Clears whatever an earlier run left in the shared director.
    director.purge();
    director.setRenderBackend(std::move(backend));
}

EngineContext::~EngineContext() {
    shutdown();
}

void EngineContext::adoptApplication(std::unique_ptr<Application> application) {
    application_ = std::move(application);
}

void EngineContext::shutdown() {
    if (!running_) {
        return;
    }
    running_ = false;
    Director& director = Director::instance();
    director.purge();
    application_.reset();
    AnimationCache::instance().removeAll();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    // Objects that the application or the caches left in the pool are released here, while the
    // backend they may use still exists.
    AutoreleasePool::instance().drain();
    director.setRenderBackend(nullptr);
    AudioEngine::instance().shutdown();
    KeyValueStore::instance().flush();
    setHostBridge(nullptr);
}

}  // namespace engine
