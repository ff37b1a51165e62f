// A battle frame under load: 600 enemy shots, 60 hero shots and 30 enemies in the controller's
// lists, every one moving and tested for collisions each frame, over the real battle scene
// (scenery, HUD, hero) on the software renderer.
//
// Counters: frame_percent is the share of the 16.7 ms frame that the measured work takes;
// draw_calls and quads are those of the drawn frame; allocations counts heap allocations inside
// the controller's pass (the entities it creates aside; this load creates none).
//
// The Moment benchmarks run the densest moments of bench/game/battle/BattleMoments for 600
// frames (10 s of battle), one per argument: the controller's pass alone, with its allocations
// split into those of passes that created nothing (quiet_allocations: there should be none) and
// those per node created (shots, pick-ups, sparks, explosions); and the drawing on the software
// renderer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_set>

#include "Classes/foundation/GameDate.h"
#include "bench/game/battle/AllocationCounter.h"
#include "bench/game/battle/BattleMoments.h"
#include "bench/support/FrameShare.h"
#include "engine/asset/AssetDensity.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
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

// Argument: the image set's density. A battle with its boss in, drawn on a screen of that
// many pixels a point: texture_MB is what every texture then loaded holds (four bytes a texel),
// and the time is one frame's drawing on the software renderer.
void BM_BattleTextures(benchmark::State& state) {
    const int density = static_cast<int>(state.range(0));
    harness::Headless::Options options;
    options.outputWidth = 480 * density;
    options.outputHeight = 800 * density;
    auto headless = std::make_unique<harness::Headless>(options);
    if (engine::useAssetDensity(density) != density) {
        state.SkipWithError("the set of this density is not built");
        return;
    }
    battletest::resetGame();
    BossPlane* boss = nullptr;
    if (battletest::enterBattle(*headless, 1) != nullptr) {
        battletest::releaseBattle(*headless);
        boss = battletest::addStageBoss(1);
    }
    if (boss == nullptr || !battletest::flyBossIn(*headless, *boss)) {
        state.SkipWithError("no boss fight");
    } else {
        for (auto _ : state) {
            benchmark::DoNotOptimize(headless->drawFrame().quads);
        }
        const engine::TextureCache& textures = engine::TextureCache::instance();
        state.counters["texture_MB"] = static_cast<double>(textures.bytes()) / (1 << 20);
        state.counters["textures"] = static_cast<double>(textures.size());
    }
    battletest::clearGame();
    headless.reset();
    engine::FileUtils::instance().setDensity(1);
}
BENCHMARK(BM_BattleTextures)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

constexpr int kMomentFrames = 600;

// A moment entered on a headless game of its own; null (with the benchmark skipped) on failure.
std::unique_ptr<harness::Headless> enterMoment(benchmark::State& state,
                                               const battlemoments::Moment& moment) {
    state.SetLabel(moment.name);
    auto headless = std::make_unique<harness::Headless>();
    if (!battlemoments::enter(*headless, moment)) {
        state.SkipWithError("the moment was not reached");
        battletest::clearGame();
        return nullptr;
    }
    return headless;
}

void BM_MomentControllerPass(benchmark::State& state) {
    const battlemoments::Moment& moment =
        battlemoments::all()[static_cast<std::size_t>(state.range(0))];
    std::unique_ptr<harness::Headless> headless = enterMoment(state, moment);
    if (!headless) {
        return;
    }
    Mediator& mediator = battletest::mediator();
    // Who is there: the three lists and the battle layer's children (sparks and explosions).
    std::unordered_set<const engine::Node*> present;
    const auto everyEntity = [&mediator](auto visit) {
        for (const auto* list :
             {&mediator.enemies(), &mediator.enemyFire(), &mediator.heroFire()}) {
            std::for_each(list->begin(), list->end(), visit);
        }
        for (const engine::Node* child : mediator.getPlayScene()->children()) {
            visit(child);
        }
    };
    std::chrono::duration<double> spent{0.0};
    long allocations = 0;
    long quietAllocations = 0;
    long created = 0;
    int frame = 0;
    for (auto _ : state) {
        // The rest of the frame (actions, timers) with the controller held, and who is there.
        state.PauseTiming();
        battlemoments::keep(moment, frame++);
        GameDate::isPause = true;
        headless->step();
        GameDate::isPause = false;
        present.clear();
        everyEntity([&present](const engine::Node* node) { present.insert(node); });
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        allocationcounter::start();
        mediator.tick(engine::kStepSeconds);
        const long counted = allocationcounter::stop();
        spent += std::chrono::steady_clock::now() - start;

        state.PauseTiming();
        long fresh = 0;
        everyEntity([&](const engine::Node* node) { fresh += present.count(node) == 0; });
        allocations += counted;
        created += fresh;
        quietAllocations += fresh == 0 ? counted : 0;
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    benchsupport::reportFrameShare(state, spent);
    state.counters["created"] = static_cast<double>(created) / iterations;
    state.counters["quiet_allocations"] = static_cast<double>(quietAllocations) / iterations;
    state.counters["allocations_per_created"] =
        created > 0 ? static_cast<double>(allocations - quietAllocations) / created : 0.0;
    state.counters["entities"] = static_cast<double>(
        mediator.enemies().size() + mediator.enemyFire().size() + mediator.heroFire().size());
    headless.reset();
    battletest::clearGame();
}

void BM_MomentDraw(benchmark::State& state) {
    const battlemoments::Moment& moment =
        battlemoments::all()[static_cast<std::size_t>(state.range(0))];
    std::unique_ptr<harness::Headless> headless = enterMoment(state, moment);
    if (!headless) {
        return;
    }
    int frame = 0;
    int mostDrawCalls = 0;
    long quads = 0;
    timeFrames(
        state,
        [&] {
            const engine::FrameStats& stats = headless->drawFrame();
            mostDrawCalls = std::max(mostDrawCalls, stats.drawCalls);
            quads += stats.quads;
        },
        [&] {
            battlemoments::keep(moment, frame++);
            headless->step();
        });
    state.counters["draw_calls"] = mostDrawCalls;
    state.counters["quads"] = static_cast<double>(quads) / static_cast<double>(state.iterations());
    headless.reset();
    battletest::clearGame();
}

void momentCases(benchmark::internal::Benchmark* bench) {
    bench->ArgName("moment")->DenseRange(0, static_cast<int>(battlemoments::all().size()) - 1);
    bench->Iterations(kMomentFrames)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_MomentControllerPass)->Apply(momentCases);
BENCHMARK(BM_MomentDraw)->Apply(momentCases);

}  // namespace
