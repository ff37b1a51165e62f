// Sprite drawing: N moving sprites from one sheet, drawn by the engine (sprites, the director's
// queue, the batching backend) and by a plain SDL loop on the same renderer and texture.
//
// Arguments: renderer (0 software into memory, 1 SDL's accelerated renderer in a window, 2 the
// engine's own OpenGL path in a window: run under xvfb-run for OpenGL here), sprite count,
// turning (0 upright, 1 each sprite turns every frame). The plain loops need SDL's renderer, so
// they run on 0 and 1. SpritesPerSecond compares them; DrawCalls is the engine's per frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/render/SpriteFlight.h"
#include "engine/asset/SpriteFrame.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EngineContext.h"
#include "engine/render_sdl/SdlRenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using spriteflight::Flock;
using spriteflight::frameRect;
using spriteflight::kFrameSide;
using spriteflight::kSheetSide;

// The renderer under test, handed to the director for the length of one benchmark.
class Stage {
public:
    // 0 software, 1 SDL's accelerated renderer, 2 the own OpenGL path.
    explicit Stage(int renderer) {
        if (renderer != 0) {
            // Frames as fast as they come, not at the display's rate.
            SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                return;
            }
            const bool direct = renderer == 2;
            window_ = SDL_CreateWindow("bench", 0, 0, 480, 800,
                                       SDL_WINDOW_HIDDEN | (direct ? SDL_WINDOW_OPENGL : 0));
            const auto path = direct ? engine::SdlRenderBackend::Path::Direct
                                     : engine::SdlRenderBackend::Path::SdlRenderer;
            auto backend = window_ != nullptr
                               ? engine::SdlRenderBackend::createForWindow(window_, path)
                               : nullptr;
            if (!backend || backend->isSoftware() ||
                (backend->sdlRenderer() == nullptr) != direct) {
                return;
            }
            backend_ = backend.get();
            engine_ = std::make_unique<engine::EngineContext>(std::move(backend));
        } else {
            auto backend = engine::SdlRenderBackend::createHeadless(480, 800);
            backend_ = backend.get();
            engine_ = std::make_unique<engine::EngineContext>(std::move(backend));
        }
        name_ = backend_->rendererName();
        sheet_ = makeSheet();
    }
    ~Stage() {
        sheet_.reset();
        engine_.reset();
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    [[nodiscard]] bool ready() const { return sheet_.get() != nullptr; }
    [[nodiscard]] const char* name() const { return name_; }
    [[nodiscard]] engine::SdlRenderBackend& backend() const { return *backend_; }
    [[nodiscard]] engine::Texture* sheet() const { return sheet_.get(); }

    // GPUs run behind the calls; every loop waits for its frame alike.
    void finishFrame() const {
        if (window_ != nullptr) {
            backend_->waitForFrame();
        }
    }

private:
    engine::RefPtr<engine::Texture> makeSheet() const {
        const std::vector<std::uint8_t> rgba = spriteflight::sheetPixels();
        engine::RefPtr<engine::Texture> texture(
            backend_->createTexture(kSheetSide, kSheetSide, rgba.data(), kSheetSide * 4));
        if (texture) {
            texture->release();
        }
        return texture;
    }

    SDL_Window* window_ = nullptr;
    engine::SdlRenderBackend* backend_ = nullptr;
    std::unique_ptr<engine::EngineContext> engine_;
    const char* name_ = "none";
    engine::RefPtr<engine::Texture> sheet_;
};

bool setUp(benchmark::State& state, std::unique_ptr<Stage>& stage) {
    stage = std::make_unique<Stage>(static_cast<int>(state.range(0)));
    if (!stage->ready()) {
        state.SkipWithError("no accelerated renderer here (try xvfb-run)");
        return false;
    }
    state.SetLabel(stage->name());
    return true;
}

void report(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["SpritesPerSecond"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
}

void engineSprites(benchmark::State& state) {
    std::unique_ptr<Stage> stage;
    if (!setUp(state, stage)) {
        return;
    }
    const int count = static_cast<int>(state.range(1));
    Flock flock(count, state.range(2) == 1);
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        engine::SpriteFrame* frame = engine::SpriteFrame::create(
            stage->sheet(), frameRect(i), false, {}, {kFrameSide, kFrameSide});
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director.runWithScene(scene);
    engine::AutoreleasePool::instance().drain();

    for (auto _ : state) {
        flock.advance();
        for (int i = 0; i < count; ++i) {
            sprites[i]->setPosition(flock.position[i]);
            sprites[i]->setRotation(flock.angle[i]);
        }
        director.drawFrame();
        stage->finishFrame();
    }
    report(state, count);
    state.counters["DrawCalls"] = director.frameStats().drawCalls;
}

// The frame loop of both plain programs: `drawSprites(renderer, texture, flock)` draws one
// frame's sprites between the clear and the present.
template <class DrawSprites>
void plainLoop(benchmark::State& state, DrawSprites drawSprites) {
    std::unique_ptr<Stage> stage;
    if (!setUp(state, stage)) {
        return;
    }
    const int count = static_cast<int>(state.range(1));
    Flock flock(count, state.range(2) == 1);
    SDL_Renderer* renderer = stage->backend().sdlRenderer();
    SDL_Texture* texture = engine::SdlRenderBackend::sdlTexture(stage->sheet());
    for (auto _ : state) {
        flock.advance();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawSprites(renderer, texture, flock);
        SDL_RenderPresent(renderer);
        stage->finishFrame();
    }
    report(state, count);
}

// What a hand-written SDL program does: the corners of every sprite into one vertex array,
// one SDL_RenderGeometry call.
void plainGeometry(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    std::vector<SDL_Vertex> vertices(static_cast<std::size_t>(count) * 4);
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        const int b = i * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    plainLoop(state, [&](SDL_Renderer* renderer, SDL_Texture* texture, const Flock& flock) {
        for (int i = 0; i < count; ++i) {
            spriteflight::Corner corner[4];
            spriteflight::corners(flock, i, corner);
            const SDL_Color white{255, 255, 255, 255};
            SDL_Vertex* v = &vertices[static_cast<std::size_t>(i) * 4];
            for (int k = 0; k < 4; ++k) {
                v[k] = {{corner[k].x, corner[k].y}, white, {corner[k].u, corner[k].v}};
            }
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    });
}

// The other plain way: one SDL_RenderCopyExF per sprite.
void plainCopies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    plainLoop(state, [count](SDL_Renderer* renderer, SDL_Texture* texture, const Flock& flock) {
        for (int i = 0; i < count; ++i) {
            const engine::Rect r = frameRect(i);
            const SDL_Rect source{static_cast<int>(r.minX()), static_cast<int>(r.minY()),
                                  kFrameSide, kFrameSide};
            const SDL_FRect destination{flock.position[i].x - kFrameSide / 2.0f,
                                        800.0f - flock.position[i].y - kFrameSide / 2.0f,
                                        kFrameSide, kFrameSide};
            SDL_RenderCopyExF(renderer, texture, &source, &destination, flock.angle[i], nullptr,
                              SDL_FLIP_NONE);
        }
    });
}

void spriteCases(benchmark::internal::Benchmark* bench, std::vector<std::int64_t> renderers) {
    bench->ArgNames({"gl", "sprites", "turning"})
        ->ArgsProduct({std::move(renderers), {2000, 10000}, {0, 1}})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        // OpenGL drivers draw on threads of their own: CPU is the whole process's, steadier than
        // the wall clock on a shared machine.
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

}  // namespace

BENCHMARK(engineSprites)->Apply([](auto* bench) { spriteCases(bench, {0, 1, 2}); });
BENCHMARK(plainGeometry)->Apply([](auto* bench) { spriteCases(bench, {0, 1}); });
BENCHMARK(plainCopies)->Apply([](auto* bench) { spriteCases(bench, {0, 1}); });
