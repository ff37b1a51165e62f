// The own OpenGL path against SDL's OpenGL renderer, both in windows of SDL's offscreen driver
// (an OpenGL context without a display, Mesa's llvmpipe where there is no GPU).

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render_sdl/SdlRenderBackend.h"
#include "tests/engine/render/HeadlessRender.h"

// The GL driver keeps allocations of its own until the process ends.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Rect;
using engine::RenderQueue;
using engine::SdlRenderBackend;
using enginetest::rectQuad;

constexpr Color4B kWhite{255, 255, 255, 255};

// A window and its backend on one drawing path.
struct Screen {
    Screen(SdlRenderBackend::Path path, Uint32 windowFlags) {
        window = SDL_CreateWindow("test", 0, 0, 480, 800, SDL_WINDOW_HIDDEN | windowFlags);
        if (window != nullptr) {
            backend = SdlRenderBackend::createForWindow(window, path);
        }
        if (backend) {
            backend->setRetainFrames(true);
        }
    }
    ~Screen() {
        backend.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    [[nodiscard]] bool direct() const { return backend && backend->sdlRenderer() == nullptr; }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderBackend> backend;
};

class DirectOpenGlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    static void TearDownTestSuite() {
        if (videoReady_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    void SetUp() override {
        if (!videoReady_) {
            GTEST_SKIP() << "no offscreen video here: " << SDL_GetError();
        }
        direct_ = std::make_unique<Screen>(SdlRenderBackend::Path::Direct, SDL_WINDOW_OPENGL);
        if (!direct_->direct()) {
            GTEST_SKIP() << "no OpenGL context on the offscreen driver here";
        }
    }

    static inline bool videoReady_ = false;
    std::unique_ptr<Screen> direct_;
    enginetest::TempFolder folder_{"direct-gl"};
};

// Every kind of quad and state the battle uses that samples texels one to one, in one frame: the
// own path must draw what SDL's OpenGL renderer draws, call for call, to the rounding of
// premultiplied alpha.
TEST_F(DirectOpenGlTest, DrawsWhatSdlsOpenGlRendererDrawsInAsManyCalls) {
    Screen sdl(SdlRenderBackend::Path::SdlRenderer, SDL_WINDOW_OPENGL);
    ASSERT_TRUE(sdl.backend && !sdl.direct());
    ASSERT_FALSE(sdl.backend->isSoftware()) << "SDL's renderer is not accelerated here";

    const auto frame = [this](SdlRenderBackend& backend, const std::string& name) {
        // A large soft-edged disc (drawn by its visible cells), a small icon that goes on a
        // shared page, and an opaque image stretched over the screen.
        auto disc = enginetest::makeTexture(backend, 128, 128, [](int x, int y) {
            const int dx = x - 64, dy = y - 64;
            const int d = dx * dx + dy * dy;
            return Color4B{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 90,
                           static_cast<std::uint8_t>(d < 40 * 40   ? 255
                                                     : d < 60 * 60 ? 120
                                                                   : 0)};
        });
        auto icon = enginetest::makeTexture(backend, 16, 16, [](int x, int y) {
            return Color4B{200, static_cast<std::uint8_t>(x * 16),
                           static_cast<std::uint8_t>(y * 16),
                           static_cast<std::uint8_t>(x < 8 ? 255 : 100)};
        });
        auto ground = enginetest::makeTexture(backend, 96, 96, [](int x, int y) {
            return Color4B{static_cast<std::uint8_t>((x ^ y) * 2), 60, 30, 255};
        });
        RenderQueue queue;
        queue.addQuad(ground.get(), BlendMode::Alpha, rectQuad({0, 0, 480, 800}));
        queue.addQuad(disc.get(), BlendMode::Alpha, rectQuad({20, 600, 128, 128}));
        queue.addQuad(disc.get(), BlendMode::Additive,
                      rectQuad({300, 300, 128, 128}, {0, 0, 1, 1}, {255, 128, 64, 200}));
        queue.addQuad(icon.get(), BlendMode::Alpha, rectQuad({50, 50, 16, 16}));
        queue.addQuad(icon.get(), BlendMode::Alpha,
                      rectQuad({80, 50, 16, 16}, {0, 0, 1, 1}, {128, 255, 255, 180}));
        queue.addSolidQuad(rectQuad({0, 200, 480, 40}, {}, {0, 0, 0, 128}));
        queue.pushClip({100, 100, 200, 200});
        queue.addQuad(disc.get(), BlendMode::Alpha, rectQuad({150, 150, 128, 128}));
        queue.addSolidQuad(rectQuad({50, 250, 300, 20}, {}, {255, 255, 0, 255}),
                           BlendMode::Additive);
        queue.popClip();
        backend.drawFrame(queue);
        const std::string path = folder_.file(name);
        EXPECT_TRUE(backend.captureFrame(path));
        return enginetest::loadPng(path);
    };
    const enginetest::Image ours = frame(*direct_->backend, "direct.png");
    const enginetest::Image theirs = frame(*sdl.backend, "sdl.png");
    ASSERT_EQ(ours.wide, 480);
    ASSERT_EQ(ours.high, 800);
    EXPECT_EQ(direct_->backend->lastFrameStats().drawCalls,
              sdl.backend->lastFrameStats().drawCalls);
    EXPECT_EQ(direct_->backend->lastFrameStats().pixels, sdl.backend->lastFrameStats().pixels);
    int worst = 0;
    for (int y = 0; y < ours.high; ++y) {
        for (int x = 0; x < ours.wide; ++x) {
            worst = std::max(worst, enginetest::colorDistance(ours.at(x, y), theirs.at(x, y)));
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_NE(ours.at(84, 136).r, 0) << "the disc is drawn";
}

// Scaled and turned, a red square on clear green texels: filtering mixes the green's colour into
// the edges with straight alpha; premultiplied, the clear texels add nothing.
TEST_F(DirectOpenGlTest, FilteredEdgesNeverShowTheColourOfClearTexels) {
    auto square = enginetest::makeTexture(*direct_->backend, 8, 8, [](int x, int y) {
        const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
        return inside ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 0};
    });
    RenderQueue queue;
    queue.addQuad(square.get(), BlendMode::Alpha, rectQuad({40, 400, 96, 96}));
    queue.addQuad(square.get(), BlendMode::Alpha,
                  enginetest::turned(rectQuad({250, 400, 128, 128}), {314, 464}, 30));
    queue.addQuad(square.get(), BlendMode::Additive, rectQuad({40, 100, 96, 96}));
    const enginetest::Image image = enginetest::drawAndCapture(*direct_->backend, queue, folder_);
    ASSERT_EQ(image.high, 800);
    int greenest = 0;
    int reddest = 0;
    for (int y = 0; y < image.high; ++y) {
        for (int x = 0; x < image.wide; ++x) {
            greenest = std::max<int>(greenest, image.at(x, y).g);
            reddest = std::max<int>(reddest, image.at(x, y).r);
        }
    }
    EXPECT_EQ(greenest, 0);
    EXPECT_EQ(reddest, 255);
}

// One draw of 16-bit indices reaches 16,384 quads; a larger batch goes in parts, still one batch.
TEST_F(DirectOpenGlTest, ABatchBeyondOneIndexBufferIsDrawnWhole) {
    auto dot = enginetest::makeTexture(*direct_->backend, 1, 1, [](int, int) { return kWhite; });
    RenderQueue queue;
    constexpr int kQuads = 40000;
    for (int i = 0; i < kQuads; ++i) {
        // Every point of the top 50 rows, then the rest on the last pixel.
        const int at = std::min(i, 480 * 50 - 1);
        queue.addQuad(
            dot.get(), BlendMode::Alpha,
            rectQuad({static_cast<float>(at % 480), 799.0f - static_cast<float>(at / 480), 1, 1}));
    }
    const enginetest::Image image = enginetest::drawAndCapture(*direct_->backend, queue, folder_);
    ASSERT_EQ(image.high, 800);
    EXPECT_EQ(direct_->backend->lastFrameStats().drawCalls, 1);
    int lit = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 480; ++x) {
            lit += image.at(x, y) == kWhite ? 1 : 0;
        }
    }
    EXPECT_EQ(lit, 480 * 50);
    EXPECT_EQ(image.at(0, 50), (Color4B{0, 0, 0, 255}));
}

// A window made without OpenGL cannot be drawn into directly: SDL's renderer takes over, and the
// log says why.
TEST_F(DirectOpenGlTest, AWindowWithoutOpenGlFallsBackToSdlsRenderer) {
    enginetest::LogCapture log;
    Screen plain(SdlRenderBackend::Path::Direct, 0);
    ASSERT_TRUE(plain.backend);
    EXPECT_FALSE(plain.direct());
    EXPECT_EQ(log.count("the window was made without OpenGL"), 1) << log.all();
    EXPECT_EQ(log.count("drawing through SDL_Renderer instead"), 1) << log.all();
}

// Textures outlive the backend at exit (the caches go last): they then hold nothing, and drawing
// with them or freeing them touches no dead context.
TEST_F(DirectOpenGlTest, TexturesOutlivingTheBackendAreLetGoQuietly) {
    auto kept = enginetest::makeTexture(*direct_->backend, 64, 64, [](int, int) { return kWhite; });
    auto small = enginetest::makeTexture(*direct_->backend, 8, 8, [](int, int) { return kWhite; });
    ASSERT_TRUE(kept && small);
    direct_.reset();
    kept.reset();
    small.reset();
}

}  // namespace
