#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Classes/app/GameEntries.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/menus/DayLayer.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/menus/StartScene.h"
#include "bench/support/FrameShare.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/Headless.h"

namespace {

// Nothing listens there, so the menu's request fails at once and costs the loop nothing.
void useUnreachableTimeService() {
    GameSettings settings;
    settings.timeServiceBase = "http://127.0.0.1:9/";
    GameSettings::setCurrent(settings);
}

void freshInstall() {
    engine::KeyValueStore::instance().close();
    GameDate::init();
    useUnreachableTimeService();
}

// From the start entry to the first drawn frame of the menu, with empty caches each time:
// the images are decoded and the sheets read as on a real launch.
void BM_LaunchToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshInstall();
        auto headless = std::make_unique<harness::Headless>();
        state.ResumeTiming();

        aerolance::startGame();
        engine::Application* application = engine::Application::instance();
        headless->launch(*application);
        headless->step();
        const engine::FrameStats& stats = headless->drawFrame();
        benchmark::DoNotOptimize(stats.quads);

        state.PauseTiming();
        headless.reset();
        delete application;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstMenuFrame)->Unit(benchmark::kMillisecond);

// One frame of a running screen: a logic step and a drawn frame, reported against 1/60 s.
template <class Setup>
void timeFrames(benchmark::State& state, Setup setup) {
    freshInstall();
    harness::Headless headless;
    headless.run(engine::Scene::create());
    setup(headless);
    headless.step(30);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        headless.step();
        benchmark::DoNotOptimize(headless.drawFrame().quads);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    benchsupport::reportFrameShare(state, spent);
    const engine::FrameStats& stats = headless.drawFrame();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}

void showMenu(harness::Headless& headless) {
    engine::Director::instance().replaceScene(StartScene::scene());
    headless.step();
}

void BM_MenuFrame(benchmark::State& state) {
    timeFrames(state, showMenu);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// The busiest menu: the settings panel open under the daily reward.
void BM_MenuFrameWithPanels(benchmark::State& state) {
    timeFrames(state, [](harness::Headless& headless) {
        showMenu(headless);
        headless.tap({430, 50});
        auto* menu = headless.findFirst<StartScene>();
        DayLayer* reward = DayLayer::create();
        reward->datInit(3, {2026, 3, 14});
        menu->addChild(reward, 10);
    });
}
BENCHMARK(BM_MenuFrameWithPanels)->Unit(benchmark::kMicrosecond);

void BM_ShopFrame(benchmark::State& state) {
    timeFrames(state, [](harness::Headless& headless) {
        GameDate::gold = 123456;
        engine::Director::instance().replaceScene(ShopScene::scene());
        headless.step();
    });
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
