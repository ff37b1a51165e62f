#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/support/FrameShare.h"
#include "engine/action/Actions.h"
#include "engine/asset/SpriteFrame.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/FixedStep.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Headless.h"

namespace {

using namespace engine;

// Runs the benchmark loop and reports each iteration as a percentage of a 60 Hz frame.
template <class Body>
void timeAgainstTheFrame(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    benchsupport::reportFrameShare(state, spent);
}

// A sprite's busy life: moves, grows, waits, turns and comes back, with a callback, forever.
Action* busyLife(int index, int& callbacks) {
    const float shift = static_cast<float>(index % 7) - 3.0f;
    return RepeatForever::create(Sequence::create(
        MoveBy::create(0.5f, {10.0f + shift, -5.0f}), ScaleTo::create(0.25f, 1.2f),
        DelayTime::create(0.1f), RotateBy::create(0.3f, 90.0f),
        Spawn::create(MoveBy::create(0.5f, {-10.0f - shift, 5.0f}), FadeTo::create(0.5f, 128)),
        ScaleTo::create(0.25f, 1.0f), CallFunc::create([&callbacks] { ++callbacks; })));
}

// Sprites spread over the design area in rows of 40, each under its own parent every tenth.
std::vector<Sprite*> populate(Scene& scene, int count, SpriteFrame* frame, int& callbacks) {
    std::vector<Sprite*> sprites;
    Node* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) {
            group = Node::create();
            scene.addChild(group);
        }
        Sprite* sprite = frame != nullptr ? Sprite::createWithSpriteFrame(frame) : Sprite::create();
        sprite->setPosition(static_cast<float>(i % 40) * 12.0f, static_cast<float>(i / 40) * 16.0f);
        sprite->setLocalZOrder(i % 3);
        group->addChild(sprite);
        sprite->runAction(busyLife(i, callbacks));
        sprites.push_back(sprite);
    }
    return sprites;
}

// One logic step (input, timers, every action, the pool) of a scene of N action-driven nodes.
void BM_SceneStep(benchmark::State& state) {
    harness::Headless::Options options;
    options.withRenderer = false;
    harness::Headless headless(options);
    Scene* scene = headless.run(Scene::create());
    int callbacks = 0;
    populate(*scene, static_cast<int>(state.range(0)), nullptr, callbacks);
    headless.step(60);
    timeAgainstTheFrame(state, [&headless] { headless.step(); });
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_SceneStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The scene-graph half of drawing: visiting N textured sprites into a frame's queue.
void BM_SceneVisit(benchmark::State& state) {
    harness::Headless headless;
    Scene* scene = headless.run(Scene::create());
    const std::vector<std::uint8_t> pixels(32 * 32 * 4, 255);
    Texture* texture = TextureCache::instance().createTexture(32, 32, pixels.data(), 32 * 4);
    SpriteFrame* frame = SpriteFrame::create(texture, {8, 8, 16, 16}, false, {1, 1}, {20, 20});
    int callbacks = 0;
    populate(*scene, static_cast<int>(state.range(0)), frame, callbacks);
    headless.step(60);
    RenderQueue queue;
    timeAgainstTheFrame(state, [&] {
        queue.clear();
        scene->visit(queue, AffineTransform::identity());
        benchmark::DoNotOptimize(queue.commands().data());
    });
}
BENCHMARK(BM_SceneVisit)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
