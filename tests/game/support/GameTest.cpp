/*
 * Gives a game test a clean start and tools to drive the screens. The constructor opens an empty
 * store, resets the state that tests in one process share, points the settings at the local time
 * service and runs a blank scene, in that order; the destructor undoes the process-wide parts. The
 * helpers then replace the scene, step the engine, send taps and read back the store or the node
 * tree.
 */
#include "tests/game/support/GameTest.h"

#include <unistd.h>

#include <filesystem>

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/StartScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/support/SharedState.h"

namespace gametest {

namespace fs = std::filesystem;

GameTest::GameTest() {
    // The process id keeps test processes that run side by side out of each other's folders:
    // process 4321 uses aerolance-game-4321. Tests within one process share the name, so the
    // folder is emptied for each.
    dataFolder =
        (fs::temp_directory_path() / ("aerolance-game-" + std::to_string(::getpid()))).string();
    // The store has to be open before the reset, which reads the options again.
    emptyStore();
    resetSharedState();

    GameSettings settings;
    settings.timeServiceBase = timeService.url("/");
    GameSettings::setCurrent(settings);
    // An empty screen to replace, so that screens are shown the way the game shows them.
    headless.run(engine::Scene::create());
}

void GameTest::resetSharedState() {
    // Nothing left in the battle lists by an earlier test in this process.
    Singleton<Mediator>::getInstance()->freeCCArray();
    gametest::resetToLaunchState();
    engine::AudioEngine::instance().stopBackgroundMusic(true);
    engine::AudioEngine::instance().clearRecentEffects();
}

GameTest::~GameTest() {
    headless.shutdown();
    engine::KeyValueStore::instance().close();
    fs::remove_all(dataFolder);
    // The test's own settings hold the address of timeService, a member destroyed after this body,
    // so they must not outlive it.
    GameSettings::setCurrent(GameSettings());
    engine::HttpClient::setReplyDelay(std::nullopt);  // A process setting a test may have set.
}

void GameTest::emptyStore() {
    engine::KeyValueStore::instance().close();
    // The store is closed first, so it is not using files as they are deleted. A folder that does
    // not exist yet is no error here.
    fs::remove_all(dataFolder);
    engine::KeyValueStore::instance().open(dataFolder);
}

void GameTest::serveDate(int year, int month, int day) {
    serve(engine::testing::TestHttpServer::Route::reply(
        200, "{\"Year\":" + std::to_string(year) + ",\"Month\":" + std::to_string(month) +
                 ",\"Day\":" + std::to_string(day) + ",\"Hour\":12,\"Minute\":30,\"Second\":0}"));
}

void GameTest::serve(engine::testing::TestHttpServer::Route route) {
    timeService.route("/WebTime.svc/", std::move(route));
}

engine::Scene* GameTest::show(engine::Scene* scene) {
    // Replaced the way the game replaces screens: Headless::run would drop the listeners the
    // screen registered while it was built.
    engine::Director::instance().replaceScene(scene);
    headless.step();
    return headless.scene();
}

StartScene* GameTest::openStartMenu() {
    show(StartScene::scene());
    auto* menu = headless.findFirst<StartScene>();
    // With no start menu on screen the wait is skipped and the caller gets null.
    if (menu != nullptr) {
        stepUntil([menu] { return !menu->isWaitingForTime(); });
    }
    return menu;
}

bool GameTest::stepUntil(const std::function<bool()>& done, int steps) {
    return harness::stepUntil(done, steps);
}

void GameTest::tapNode(const engine::Node* node) {
    const engine::Size size = node->contentSize();
    // Half the content size is the centre in the node's own space, (50, 20) for a 100 by 40 item;
    // the conversion turns it into the world point to tap.
    headless.tap(node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
}

std::string GameTest::raw(const std::string& key) {
    return engine::KeyValueStore::instance().getString(key);
}

int GameTest::stored(const std::string& key) {
    return Common::getIntegerForKey(key);
}

std::vector<std::string> GameTest::emptySprites(const engine::Node& root) {
    std::vector<std::string> empty;
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(const engine::Node&, const std::string&)> walk =
        [&](const engine::Node& node, const std::string& path) {
            // The path names each ancestor with its position cut to whole numbers, so x 120.7
            // shows as 120.
            const std::string here = path + "/" + typeid(node).name() + "@" +
                                     std::to_string(static_cast<int>(node.positionX())) + "," +
                                     std::to_string(static_cast<int>(node.positionY()));
            if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
                if (sprite->displayFrame() == nullptr) {
                    empty.push_back(here);
                }
            } else if (auto* atlas = dynamic_cast<const engine::LabelAtlas*>(&node)) {
                if (atlas->texture() == nullptr) {
                    empty.push_back(here);
                }
            } else if (auto* label = dynamic_cast<const engine::Label*>(&node)) {
                // A label with no text has nothing to draw, so a missing texture counts only when
                // there is text.
                if (label->texture() == nullptr && !label->string().empty()) {
                    empty.push_back(here);
                }
            }
            for (const engine::Node* child : node.children()) {
                walk(*child, here);
            }
        };
    walk(root, "");
    return empty;
}

}  // namespace gametest
