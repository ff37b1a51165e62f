// Stands in for the game's entries until the game library provides them: an empty scene at
// the design size, the sound switch kept in the store, the exit request ending the loop.

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "hosts/jni/GameEntries.h"

namespace aerolance {

namespace {

class SampleApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::instance();
        director.setDesignResolution(480.0f, 800.0f);
        director.setDisplayStats(false);
        director.setAnimationInterval(1.0 / 60.0);
        director.runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::instance().stopAnimation();
        engine::KeyValueStore::instance().flush();
    }
    void applicationWillEnterForeground() override {
        engine::Director::instance().startAnimation();
    }
};

}  // namespace

void startGame() {
    engine::log(engine::LogLevel::Debug, "main", "start");
    if (engine::Application::instance() == nullptr) {
        new SampleApplication();  // Lives as long as the process, like the game's.
    }
}

void setGameSound(int value) {
    engine::KeyValueStore::instance().setBool("sound", value != 0);
    engine::KeyValueStore::instance().setBool("music", value != 0);
}

void requestGameExit() {
    engine::Director::instance().end();
}

}  // namespace aerolance
