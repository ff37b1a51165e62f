// A battle frame under load: 600 enemy shots, 60 hero shots and 30 enemies in the controller's
// lists, every one moving and tested for collisions each frame, over the real battle scene
// (scenery, HUD, hero) on the software renderer.
//
// Counters: frame_percent is the share of the 16.7 ms frame that the measured work takes;
// draw_calls and quads are those of the drawn frame; allocations counts heap allocations inside
// the controller's pass (the entities it creates aside; this load creates none).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/game/battle/AllocationCounter.h"
#include "bench/support/FrameShare.h"
#include "engine/core/Director.h"
#include "engine/core/FixedStep.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/support/Headless.h"

namespace {

// A live battle with the busy screen; the hero holds its own fire so that the load stays put.
class LoadedBattle {
public:
    explicit LoadedBattle(bool turnedShots = false)
        : headless_(std::make_unique<harness::Headless>()) {
        battletest::resetGame();
        ready_ = battletest::enterBattle(*headless_, 1) != nullptr;
        if (!ready_) {
            return;
        }
        battletest::releaseBattle(*headless_);
        battletest::hero().unschedule("addBulletTick");
        battletest::fillBusyScreen(600, 60, 30, turnedShots);
        shield();
        headless_->step(10);  // Warm the lists and the renderer's buffers.
        headless_->drawFrame();
    }
    ~LoadedBattle() {
        battletest::clearGame();
        headless_.reset();
    }
    LoadedBattle(const LoadedBattle&) = delete;
    LoadedBattle& operator=(const LoadedBattle&) = delete;

    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] harness::Headless& headless() const { return *headless_; }
    // Enemy fire rains on the hero; the shield keeps the battle from ending.
    static void shield() { battletest::hero().addProtect(); }

private:
    std::unique_ptr<harness::Headless> headless_;
    bool ready_ = false;
};

// Times `work` alone in each iteration; `between` runs untimed after it.
template <class Work, class Between>
void timeFrames(benchmark::State& state, Work work, Between between) {
    std::chrono::duration<double> spent{0.0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        spent += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        between();
        state.ResumeTiming();
    }
    benchsupport::reportFrameShare(state, spent);
}

void BM_ControllerPass(benchmark::State& state) {
    LoadedBattle battle;
    if (!battle.ready()) {
        state.SkipWithError("no battle");
        return;
    }
    Mediator& mediator = battletest::mediator();
    long counted = 0;
    timeFrames(
        state,
        [&] {
            allocationcounter::start();
            mediator.tick(engine::kStepSeconds);
            counted += allocationcounter::stop();
        },
        LoadedBattle::shield);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    state.counters["entities"] = static_cast<double>(
        mediator.enemies().size() + mediator.enemyFire().size() + mediator.heroFire().size());
}
BENCHMARK(BM_ControllerPass)->Unit(benchmark::kMicrosecond);

// Argument: 1 turns the enemy shots to their headings (aimed fire), 0 leaves them upright.
void BM_DrawFrame(benchmark::State& state) {
    LoadedBattle battle(state.range(0) != 0);
    if (!battle.ready()) {
        state.SkipWithError("no battle");
        return;
    }
    engine::FrameStats stats;
    timeFrames(
        state, [&] { stats = battle.headless().drawFrame(); }, [] {});
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole frame as the game runs it: one logic step (input, the scene's update with the
// scenery and the controller, timers, actions) and the drawing.
void BM_WholeFrame(benchmark::State& state) {
    LoadedBattle battle(state.range(0) != 0);
    if (!battle.ready()) {
        state.SkipWithError("no battle");
        return;
    }
    timeFrames(
        state,
        [&] {
            battle.headless().step();
            benchmark::DoNotOptimize(battle.headless().drawFrame().quads);
        },
        LoadedBattle::shield);
}
BENCHMARK(BM_WholeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
