#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "tests/support/Headless.h"

namespace {

using namespace engine;

// A whole touch (began, moved, ended) delivered to N node-bound listeners spread over a tree
// of 4 N nodes. Only the back-most listener claims, so every listener hears the began and the
// dispatcher orders all of them: the worst case of a busy screen.
void BM_TouchDispatch(benchmark::State& state) {
    harness::Headless::Options options;
    options.withRenderer = false;
    harness::Headless headless(options);
    Scene* scene = headless.run(Scene::create());
    EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    const int listeners = static_cast<int>(state.range(0));
    int heard = 0;
    for (int i = 0; i < listeners; ++i) {
        Node* holder = Node::create();
        scene->addChild(holder, i % 5 - 2);
        for (int j = 0; j < 3; ++j) {
            holder->addChild(Node::create(), j - 1);
        }
        Node* owner = holder->children()[static_cast<std::size_t>(i % 3)];
        auto* listener = EventListenerTouchOneByOne::create();
        const bool claims = i == 0;
        listener->onTouchBegan = [&heard, claims](const Touch&) {
            ++heard;
            return claims;
        };
        listener->onTouchMoved = [&heard](const Touch&) { ++heard; };
        listener->onTouchEnded = [&heard](const Touch&) { ++heard; };
        dispatcher.addEventListenerWithSceneGraphPriority(listener, owner);
    }
    headless.step();
    for (auto _ : state) {
        dispatcher.touchBegan(0, {100, 100});
        dispatcher.touchMoved(0, {110, 120});
        dispatcher.touchEnded(0, {110, 120});
        dispatcher.dispatchQueuedEvents();
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_TouchDispatch)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
