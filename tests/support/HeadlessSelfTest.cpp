/*
 * Checks the headless test engine against itself: node lookup, input timing, scene replacement,
 * frame capture and application launch. The fixture gives each test its own engine, and the tests
 * reach that same engine both through `headless` and through `Director::instance()`, whose step
 * and frame counters show what a helper call really did. A scene has to be running before input is
 * injected, nodes are searched or a frame is drawn, so tests begin with `run`, or with `launch`
 * where the application runs its own scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/action/ActionInstant.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessTest.h"

namespace harness {
namespace {

using engine::Director;
using engine::Layer;
using engine::Node;
using engine::Scene;
using engine::Sprite;

TEST_F(HeadlessTest, FindsNodesByTagNameTypeAndPredicate) {
    Scene* scene = headless.run(Scene::create());
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* first = Sprite::create();
    first->setName("ship");
    layer->addChild(first, 0, 3);
    Sprite* second = Sprite::create();
    second->setPosition(50, 60);
    layer->addChild(second);

    EXPECT_EQ(headless.findByTag(3), first);
    EXPECT_EQ(headless.findByName("ship"), first);
    EXPECT_EQ(headless.findFirst<Layer>(), layer);
    EXPECT_EQ(headless.findAllOf<Sprite>(), (std::vector<Sprite*>{first, second}));
    // The exact float comparison holds because 50 has an exact float representation and is stored
    // unscaled.
    EXPECT_EQ(headless.find([](const Node& node) { return node.positionX() == 50; }), second);
    EXPECT_EQ(headless.findByName("nothing"), nullptr);
}

TEST_F(HeadlessTest, InputArrivesInDesignPointsOneStepAfterItIsInjected) {
    Scene* scene = headless.run(Scene::create());
    std::vector<std::string> seen;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const engine::Touch& touch) {
        // The cast drops the decimals that `std::to_string` would print for a float, giving "120"
        // rather than "120.000000".
        seen.push_back("began " + std::to_string(static_cast<int>(touch.location().x)));
        return true;
    };
    listener->onTouchEnded = [&](const engine::Touch& touch) {
        seen.push_back("ended " + std::to_string(static_cast<int>(touch.location().x)));
    };
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    // Taken after `run`, so only the steps of the tap are counted: one for the down, one for the
    // up.
    const std::uint64_t before = Director::instance().totalSteps();
    headless.tap({120, 40});
    EXPECT_EQ(Director::instance().totalSteps() - before, 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 120", "ended 120"}));
}

TEST_F(HeadlessTest, ASceneKeepsWhatItSetUpWhileItWasBuiltAndTheOldOneStops) {
    // Screens register listeners, run actions and schedule timers in their init, before they
    // are run; running one must keep all three, and end those of the scene it replaces.
    auto build = [](int& touches, int& ticks, bool& acted) {
        // The lambdas capture reference parameters, so they refer to the caller's counters and
        // stay valid after `build` returns. Those counters must outlive any stepping of the scene.
        Scene* scene = Scene::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&touches](const engine::Touch&) {
            ++touches;
            return true;
        };
        Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                      scene);
        // An interval of zero fires on every step, so a two-step tap gives two ticks but only one
        // touch began.
        scene->schedule([&ticks](float) { ++ticks; }, 0.0f, "tick");
        scene->runAction(engine::CallFunc::create([&acted] { acted = true; }));
        return scene;
    };
    int firstTouches = 0, firstTicks = 0, secondTouches = 0, secondTicks = 0;
    bool firstActed = false, secondActed = false;
    headless.run(build(firstTouches, firstTicks, firstActed));
    headless.tap({10, 10});
    EXPECT_EQ(firstTouches, 1);
    EXPECT_EQ(firstTicks, 2);
    EXPECT_TRUE(firstActed);

    headless.run(build(secondTouches, secondTicks, secondActed));
    headless.tap({10, 10});
    EXPECT_EQ(secondTouches, 1);
    EXPECT_EQ(secondTicks, 2);
    EXPECT_TRUE(secondActed);
    // Still at the values from before the switch: the second tap reached neither the old scene's
    // listener nor its timer.
    EXPECT_EQ(firstTouches, 1);
    EXPECT_EQ(firstTicks, 2);
}

TEST_F(HeadlessTest, SavesTheDrawnFrameAsPng) {
    Scene* scene = headless.run(Scene::create());
    // Four bytes per pixel, all 255, make an opaque white 8 by 8 square; each row is 32 bytes
    // long.
    const std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    Sprite* sprite = Sprite::createWithTexture(
        engine::TextureCache::instance().createTexture(8, 8, pixels.data(), 8 * 4));
    sprite->setPosition(240, 400);
    scene->addChild(sprite);
    // Has to come before the capture, which draws a frame itself.
    EXPECT_EQ(Director::instance().totalFrames(), 0u) << "steps draw nothing";

    const std::string path = ::testing::TempDir() + "headless_frame.png";
    ASSERT_TRUE(headless.captureFrame(path));
    EXPECT_EQ(headless.drawFrame().quads, 1);
    std::ifstream file(path, std::ios::binary);
    // A PNG file starts with one non-text byte and then the letters "PNG", hence the comparison
    // from index 1. The zero fill makes a failed read end in a mismatch.
    char signature[4] = {};
    file.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(path.c_str());
}

TEST_F(HeadlessTest, LaunchesAnApplicationAndCapturesItsLogLines) {
    class Game : public engine::Application {
    public:
        bool applicationDidFinishLaunching() override {
            engine::log(engine::LogLevel::Debug, "main", "launched");
            Director::instance().runWithScene(Scene::create());
            return true;
        }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    Game game;
    EXPECT_EQ(engine::Application::instance(), &game);
    EXPECT_TRUE(headless.launch(game));
    EXPECT_NE(headless.scene(), nullptr);
    EXPECT_EQ(headless.countLogLines("launched"), 1u);
    // An assertion that stops the test, since the next line indexes the first entry. Exactly one
    // line also means that booting and launching logged nothing else.
    ASSERT_EQ(headless.logLines().size(), 1u);
    EXPECT_EQ(headless.logLines()[0].tag, "main");
}

}  // namespace
}  // namespace harness
