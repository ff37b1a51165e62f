#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/HostBridge.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/net/TestHttpServer.h"
#include "tests/support/HeadlessTest.h"

class StartScene;

namespace gametest {

// Where a player taps to go on: the start menu's start button, the shop's.
constexpr engine::Vec2 kMenuStart{240.0f, 340.0f};
constexpr engine::Vec2 kShopStart{420.0f, 31.0f};

// Records the host methods the game calls; `has` says whether the host offers them.
class RecordingHost : public engine::HostBridge {
public:
    bool callStaticVoidMethod(const std::string& method, const std::string& signature) override {
        calls.push_back(method + signature);
        return has;
    }
    std::vector<std::string> calls;
    bool has = true;
};

// The real game on a fresh install: the headless engine, an empty store in a data folder of
// its own, the shared state as the library starts it (battle lists empty), both sound switches
// off, and a time service on 127.0.0.1 that the game's setting points at (answering 404 until
// told a date).
class GameTest : public harness::HeadlessTest {
public:
    // The sprite frames shown under `root` that the sprite-frame cache could not give.
    [[nodiscard]] static std::vector<std::string> emptySprites(const engine::Node& root);

protected:
    GameTest();
    ~GameTest() override;

    // Empties the store, as a fresh install has it.
    void emptyStore();
    // The shared state as the library starts it: battle lists empty, both sound switches off,
    // the options read again.
    static void resetSharedState();
    // The time service answers with this date (and the time 12:30:00).
    void serveDate(int year, int month, int day);
    void serve(engine::testing::TestHttpServer::Route route);

    // Makes a new screen the running one at the next step, as the game does, and steps once.
    engine::Scene* show(engine::Scene* scene);
    // Runs a fresh start menu and steps until the time service's reply has been dealt with.
    StartScene* openStartMenu();
    // Steps until `done` holds, letting the network work in between; false after `steps`.
    bool stepUntil(const std::function<bool()>& done, int steps = 600);
    // A tap at the centre of a node (a menu item, say) wherever it is on screen.
    void tapNode(const engine::Node* node);

    // What the store holds under a key, as written (encoded), and decoded as an integer.
    [[nodiscard]] static std::string raw(const std::string& key);
    [[nodiscard]] static int stored(const std::string& key);

    engine::testing::TestHttpServer timeService;
    std::string dataFolder;
};

}  // namespace gametest
