#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render_sdl/SdlRenderBackend.h"
#include "tests/engine/render/HeadlessRender.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Rect;
using engine::RenderQueue;
using engine::SdlRenderBackend;
using enginetest::drawAndCapture;
using enginetest::rectQuad;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class SdlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = SdlRenderBackend::createHeadless(480, 800);
        ASSERT_NE(backend_, nullptr);
        ASSERT_TRUE(backend_->isSoftware());
        // Quadrants: red top left, green top right, blue bottom left, white bottom right.
        sheet_ = enginetest::makeTexture(*backend_, 32, 16, [](int x, int y) {
            return y < 8 ? (x < 16 ? kRed : kGreen) : (x < 16 ? kBlue : kWhite);
        });
        mirrored_ = rectQuad({0, 0, 64, 32});
        std::swap(mirrored_.bottomLeft.texCoord, mirrored_.bottomRight.texCoord);
        std::swap(mirrored_.topLeft.texCoord, mirrored_.topRight.texCoord);
        other_ = enginetest::makeTexture(*backend_, 8, 8, [](int, int) { return kWhite; });
        ASSERT_TRUE(sheet_ && other_);
    }

    std::unique_ptr<SdlRenderBackend> backend_;
    engine::RefPtr<engine::Texture> sheet_;
    engine::RefPtr<engine::Texture> other_;
    engine::Quad mirrored_;
    enginetest::TempFolder folder_{"render"};
};

// Each letter is one command: A, B quads of two textures, + an additive A, S a solid quad,
// R a turned A, M a mirrored A, ( and ) a clip push and pop. Quads follow each other 10 points
// apart (each overlaps the next) or, spaced, 70 points apart (none overlaps another).
TEST_F(SdlRenderBackendTest, BatchesRunsOfOneTextureAndBlendMode) {
    struct Case {
        const char* commands;
        bool rotatedCopies;
        int drawCalls;
        bool spaced = false;
    };
    const Case cases[] = {
        {"", true, 0},
        {"AAAAAAAAAAAAAAAAAAAA", true, 1},
        {"ABABAB", true, 6},
        {"AAABBB", true, 2},
        {"AAASAAA", true, 3},
        {"SSS", true, 1},
        {"AA+AA", true, 3},
        {"AA(AA)AA", true, 3},
        // The software renderer copies each turned quad on its own.
        {"RRR", true, 3},
        {"AARAA", true, 3},
        {"RRR", false, 1},
        // Mirrored quads are copies whatever the setting: SDL's shortcut would misdraw them.
        {"MM", false, 2},
        // Apart, a quad joins the earlier batch of its texture over the quads between.
        {"ABABAB", true, 2, true},
        {"ABSA+A", true, 4, true},
        {"AB(A)", true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.commands) + (c.spaced ? " spaced" : ""));
        backend_->setRotatedCopies(c.rotatedCopies);
        RenderQueue queue;
        int quads = 0;
        for (const char* at = c.commands; *at != '\0'; ++at) {
            const Rect where(10.0f + (c.spaced ? 70.0f : 10.0f) * quads, 300, 64, 32);
            const engine::Quad quad = rectQuad(where);
            switch (*at) {
                case 'A':
                    queue.addQuad(sheet_.get(), BlendMode::Alpha, quad);
                    break;
                case 'B':
                    queue.addQuad(other_.get(), BlendMode::Alpha, quad);
                    break;
                case '+':
                    queue.addQuad(sheet_.get(), BlendMode::Additive, quad);
                    break;
                case 'S':
                    queue.addSolidQuad(quad);
                    break;
                case 'R':
                    queue.addQuad(sheet_.get(), BlendMode::Alpha,
                                  enginetest::turned(quad, {where.midX(), where.midY()}, 30));
                    break;
                case 'M':
                    queue.addQuad(sheet_.get(), BlendMode::Alpha, mirrored_);
                    break;
                case '(':
                    queue.pushClip({0, 0, 300, 800});
                    continue;
                case ')':
                    queue.popClip();
                    continue;
            }
            ++quads;
        }
        backend_->drawFrame(queue);
        EXPECT_EQ(backend_->lastFrameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(backend_->lastFrameStats().quads, quads);
    }
}

// A quad that joins an earlier batch is drawn before the quads it passed, so it may pass only
// those it does not touch: where two images overlap, the later one stays on top.
TEST_F(SdlRenderBackendTest, JoiningAnEarlierBatchKeepsWhatIsOnTop) {
    const Rect blue(0, 0.5f, 0.5f, 0.5f);  // The sheet's quadrants.
    const Rect red(0, 0, 0.5f, 0.5f);
    RenderQueue queue;
    queue.addQuad(sheet_.get(), BlendMode::Alpha, rectQuad({100, 100, 40, 40}, blue));
    queue.addQuad(other_.get(), BlendMode::Alpha, rectQuad({120, 100, 40, 40}, {}, kGreen));
    queue.addQuad(sheet_.get(), BlendMode::Alpha, rectQuad({300, 100, 40, 40}, red));
    queue.addQuad(sheet_.get(), BlendMode::Alpha, rectQuad({140, 100, 40, 40}, red));
    const enginetest::Image image = drawAndCapture(*backend_, queue, folder_);
    ASSERT_EQ(image.wide, 480);
    auto at = [&](int x, int designY) { return image.at(x, 800 - designY); };
    EXPECT_EQ(at(110, 120), kBlue);
    EXPECT_EQ(at(130, 120), kGreen);
    EXPECT_EQ(at(150, 120), kRed);
    EXPECT_EQ(at(320, 120), kRed);
    // The red far away joined the first batch; the red over the green could not.
    EXPECT_EQ(backend_->lastFrameStats().drawCalls, 3);
}

// Where a quad covers one passed since its texture's batch, that batch may instead move after
// the quads between, as long as it touches none of them: the enemy overlapping its own shots.
TEST_F(SdlRenderBackendTest, ABatchMovesLaterPastQuadsItDoesNotTouch) {
    const Rect blue(0, 0.5f, 0.5f, 0.5f);
    const Rect red(0, 0, 0.5f, 0.5f);
    RenderQueue queue;
    queue.addQuad(sheet_.get(), BlendMode::Alpha, rectQuad({300, 100, 40, 40}, blue));
    queue.addQuad(other_.get(), BlendMode::Alpha, rectQuad({100, 100, 40, 40}, {}, kGreen));
    queue.addQuad(sheet_.get(), BlendMode::Alpha, rectQuad({120, 100, 40, 40}, red));
    queue.addQuad(other_.get(), BlendMode::Alpha, rectQuad({300, 300, 40, 40}, {}, kGreen));
    const enginetest::Image image = drawAndCapture(*backend_, queue, folder_);
    ASSERT_EQ(image.wide, 480);
    auto at = [&](int x, int designY) { return image.at(x, 800 - designY); };
    EXPECT_EQ(at(110, 120), kGreen);
    EXPECT_EQ(at(130, 120), kRed);
    EXPECT_EQ(at(320, 120), kBlue);
    EXPECT_EQ(at(320, 320), kGreen);
    // Green, then both sheet quads, the last green joining the first.
    EXPECT_EQ(backend_->lastFrameStats().drawCalls, 2);
}

// Opaque images replace what is under them unblended, but only where that shows the same:
// a see-through vertex colour or a transparent texel still blends.
TEST_F(SdlRenderBackendTest, OnlyOpaqueImagesAtFullOpacitySkipBlending) {
    const auto halfClear = enginetest::makeTexture(*backend_, 8, 8, [](int x, int) {
        return x < 4 ? kWhite : Color4B{255, 255, 255, 0};
    });
    ASSERT_TRUE(halfClear);
    RenderQueue queue;
    queue.addSolidQuad(rectQuad({0, 0, 480, 800}, {}, kRed));
    queue.addQuad(other_.get(), BlendMode::Alpha, rectQuad({0, 0, 40, 40}));
    queue.addQuad(other_.get(), BlendMode::Alpha, rectQuad({100, 0, 40, 40}, {}, {0, 0, 255, 128}));
    queue.addQuad(halfClear.get(), BlendMode::Alpha, rectQuad({200, 0, 40, 40}));
    queue.addSolidQuad(rectQuad({300, 0, 40, 40}, {}, {0, 255, 0, 128}));
    const enginetest::Image image = drawAndCapture(*backend_, queue, folder_);
    ASSERT_EQ(image.wide, 480);
    auto at = [&](int x, int designY) { return image.at(x, 800 - designY); };
    EXPECT_EQ(at(20, 20), kWhite);
    EXPECT_LE(enginetest::colorDistance(at(120, 20), {127, 0, 128, 255}), 2);
    EXPECT_EQ(at(205, 20), kWhite);
    EXPECT_EQ(at(235, 20), kRed);
    EXPECT_LE(enginetest::colorDistance(at(320, 20), {127, 128, 0, 255}), 2);
}

// The pixels of a frame are the output area its quads cover inside their clip, overlaps
// counted each time.
TEST_F(SdlRenderBackendTest, FramePixelsAreTheQuadsAreaInsideTheirClip) {
    struct Case {
        const char* what;
        std::function<void(RenderQueue&)> fill;
        double pixels;
    };
    const Case cases[] = {
        {"two overlapping",
         [](RenderQueue& q) {
             q.addSolidQuad(rectQuad({0, 0, 100, 50}));
             q.addSolidQuad(rectQuad({50, 0, 100, 50}));
         },
         10000.0},
        {"half off the screen",
         [](RenderQueue& q) {
             q.addSolidQuad(rectQuad({-50, 0, 100, 40}));
         },
         2000.0},
        {"turned 45 degrees",
         [](RenderQueue& q) {
             q.addSolidQuad(enginetest::turned(rectQuad({200, 200, 40, 40}), {220, 220}, 45));
         },
         1600.0},
        {"clipped",
         [](RenderQueue& q) {
             q.pushClip({0, 0, 30, 30});
             q.addSolidQuad(rectQuad({0, 0, 100, 100}));
             q.pushClip({500, 0, 10, 10});  // Nothing of it is on the screen.
             q.addSolidQuad(rectQuad({0, 0, 100, 100}));
             q.popClip();
             q.popClip();
         },
         900.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderQueue queue;
        c.fill(queue);
        backend_->drawFrame(queue);
        EXPECT_NEAR(backend_->lastFrameStats().pixels, c.pixels, 0.5);
    }
}

TEST_F(SdlRenderBackendTest, ClipRectanglesNestAndIntersect) {
    RenderQueue queue;
    queue.pushClip({100, 100, 200, 300});  // x 100..300, y 100..400
    queue.addSolidQuad(rectQuad({0, 0, 480, 800}, {}, kRed));
    queue.pushClip({250, 150, 200, 100});  // Leaves x 250..300, y 150..250.
    queue.addSolidQuad(rectQuad({0, 0, 480, 800}, {}, kGreen));
    queue.pushClip({0, 600, 50, 50});  // Outside both: nothing draws.
    queue.addSolidQuad(rectQuad({0, 0, 480, 800}, {}, kBlue));
    queue.popClip();
    queue.popClip();
    queue.popClip();
    queue.popClip();  // One too many: ignored.
    queue.addSolidQuad(rectQuad({400, 700, 20, 20}, {}, kWhite));

    enginetest::LogCapture log;
    const enginetest::Image image = drawAndCapture(*backend_, queue, folder_);
    ASSERT_EQ(image.wide, 480);
    // Output y runs down: design y 200 is row 600.
    auto at = [&](int x, int designY) { return image.at(x, 800 - designY); };
    EXPECT_EQ(at(150, 200), kRed);
    EXPECT_EQ(at(275, 200), kGreen);
    EXPECT_EQ(at(275, 300), kRed);    // Above the inner clip.
    EXPECT_EQ(at(350, 200), kBlack);  // Right of the outer clip.
    EXPECT_EQ(at(50, 50), kBlack);
    EXPECT_EQ(at(25, 625), kBlack);   // The empty clip drew nothing.
    EXPECT_EQ(at(410, 710), kWhite);  // Unclipped after the last pop.
    EXPECT_EQ(backend_->lastFrameStats().quads, 4);
    EXPECT_EQ(log.count("clip popped without a push"), 1);
}

TEST_F(SdlRenderBackendTest, BordersStayBlackWhenLetterboxed) {
    auto wide = SdlRenderBackend::createHeadless(1280, 800);
    ASSERT_NE(wide, nullptr);
    RenderQueue queue;
    queue.addSolidQuad(rectQuad({-500, -500, 1500, 1800}, {}, kRed));
    const enginetest::Image image = drawAndCapture(*wide, queue, folder_);
    ASSERT_EQ(image.wide, 1280);
    EXPECT_EQ(image.at(399, 400), kBlack);
    EXPECT_EQ(image.at(400, 400), kRed);
    EXPECT_EQ(image.at(879, 400), kRed);
    EXPECT_EQ(image.at(880, 400), kBlack);
}

TEST_F(SdlRenderBackendTest, BlendModesAndVertexColours) {
    RenderQueue queue;
    queue.addSolidQuad(rectQuad({0, 0, 100, 100}, {}, kRed));
    queue.addSolidQuad(rectQuad({0, 0, 100, 100}, {}, kGreen), BlendMode::Additive);
    queue.addSolidQuad(rectQuad({200, 0, 100, 100}, {}, {255, 255, 255, 128}));
    // The white quadrant of the sheet, tinted blue by its vertices.
    queue.addQuad(sheet_.get(), BlendMode::Alpha,
                  rectQuad({0, 200, 64, 64}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 255, 255}));
    const enginetest::Image image = drawAndCapture(*backend_, queue, folder_);
    ASSERT_EQ(image.wide, 480);
    EXPECT_EQ(image.at(50, 750), (Color4B{255, 255, 0, 255}));
    EXPECT_LE(enginetest::colorDistance(image.at(250, 750), {128, 128, 128, 255}), 2);
    EXPECT_EQ(image.at(30, 570), kBlue);
}

// The copy path must draw what the triangle path draws: same place, turn, mirror and tint.
// Where SDL's own shortcut would misdraw (quarter turns, mirrors), the expected colours at the
// middle of each quadrant decide.
TEST_F(SdlRenderBackendTest, TurnedQuadsLookTheSameThroughCopiesAndTriangles) {
    struct Case {
        const char* name;
        float degrees;
        Rect uv;
        int quarterTurnsOfTexCoords;  // As a rotated frame of a sheet is stored.
        bool mirrored;
        Color4B tint;
    };
    const Case cases[] = {
        {"30 degrees", 30, {0, 0, 1, 1}, 0, false, kWhite},
        {"-75 degrees, tinted and faded", -75, {0, 0, 1, 1}, 0, false, {255, 128, 64, 200}},
        {"stored turned, upright on screen", 0, {0, 0, 1, 1}, 1, false, kWhite},
        {"stored turned, 45 degrees", 45, {0, 0, 1, 1}, 1, false, kWhite},
        {"mirrored, upright", 0, {0, 0, 1, 1}, 0, true, kWhite},
        {"mirrored, 120 degrees", 120, {0, 0, 1, 1}, 0, true, kWhite},
        {"upside down", 180, {0, 0, 1, 1}, 0, false, kWhite},
        {"part of the sheet, 200 degrees", 200, {0.25f, 0, 0.5f, 1}, 0, false, kWhite},
    };
    // The sheet at about its own size, as sprites are drawn.
    const Rect where(200, 300, 48, 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Quad quad = rectQuad(where, c.uv, c.tint);
        for (int turn = 0; turn < c.quarterTurnsOfTexCoords; ++turn) {
            const engine::Vec2 bottomLeft = quad.bottomLeft.texCoord;
            quad.bottomLeft.texCoord = quad.topLeft.texCoord;
            quad.topLeft.texCoord = quad.topRight.texCoord;
            quad.topRight.texCoord = quad.bottomRight.texCoord;
            quad.bottomRight.texCoord = bottomLeft;
        }
        if (c.mirrored) {
            std::swap(quad.bottomLeft.texCoord, quad.bottomRight.texCoord);
            std::swap(quad.topLeft.texCoord, quad.topRight.texCoord);
        }
        quad = enginetest::turned(quad, {where.midX(), where.midY()}, c.degrees);
        RenderQueue queue;
        queue.addQuad(sheet_.get(), BlendMode::Alpha, quad);

        backend_->setRotatedCopies(true);
        const enginetest::Image copied = drawAndCapture(*backend_, queue, folder_);
        backend_->setRotatedCopies(false);
        const enginetest::Image triangles = drawAndCapture(*backend_, queue, folder_);
        ASSERT_EQ(copied.wide, 480);
        ASSERT_EQ(triangles.wide, 480);

        // The middle of each quarter of the quad shows its texel, tinted, over black.
        for (const auto& [s, t] : {std::pair{0.25f, 0.25f}, std::pair{0.75f, 0.25f},
                                   std::pair{0.25f, 0.75f}, std::pair{0.75f, 0.75f}}) {
            auto along = [&](auto get) {
                return get(quad.bottomLeft) + (get(quad.bottomRight) - get(quad.bottomLeft)) * s +
                       (get(quad.topLeft) - get(quad.bottomLeft)) * t;
            };
            const engine::Vec2 point = along([](const engine::Vertex& v) { return v.position; });
            const engine::Vec2 uv = along([](const engine::Vertex& v) { return v.texCoord; });
            const Color4B texel =
                uv.y < 0.5f ? (uv.x < 0.5f ? kRed : kGreen) : (uv.x < 0.5f ? kBlue : kWhite);
            auto shade = [&](int channel, int tint) {
                return static_cast<std::uint8_t>(channel * tint / 255 * c.tint.a / 255);
            };
            const Color4B expected{shade(texel.r, c.tint.r), shade(texel.g, c.tint.g),
                                   shade(texel.b, c.tint.b), 255};
            const int x = static_cast<int>(point.x);
            const int y = static_cast<int>(800 - point.y);
            EXPECT_LE(enginetest::colorDistance(copied.at(x, y), expected), 3)
                << "copy at " << s << "," << t;
        }
        // Elsewhere the two paths agree except right next to an edge, where they place texel
        // boundaries up to a pixel apart.
        auto nearEdge = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    if (enginetest::colorDistance(triangles.at(x + dx, y + dy),
                                                  triangles.at(x, y)) > 48) {
                        return true;
                    }
                }
            }
            return false;
        };
        int differing = 0;
        for (int y = 2; y < 798; ++y) {
            for (int x = 2; x < 478; ++x) {
                if (enginetest::colorDistance(copied.at(x, y), triangles.at(x, y)) > 48 &&
                    !nearEdge(x, y)) {
                    ++differing;
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// Small images share pages so that they batch: the frame they draw is the one they would draw
// on textures of their own, at the edges too, upright, scaled, turned and mirrored.
TEST_F(SdlRenderBackendTest, SmallImagesOnSharedPagesDrawAsTheirOwn) {
    const auto quadrants = [](int x, int y) {
        return y < 8 ? (x < 16 ? kRed : kGreen) : (x < 16 ? kBlue : kWhite);
    };
    const auto shaded = [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 30), 40, static_cast<std::uint8_t>(y * 30),
                       255};
    };
    const auto fading = [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 4), 40, static_cast<std::uint8_t>(y * 4),
                       static_cast<std::uint8_t>(x * 4)};
    };
    const auto draw = [&](bool shared) {
        backend_->setSharedPages(shared);
        const engine::RefPtr<engine::Texture> sheet =
            enginetest::makeTexture(*backend_, 32, 16, quadrants);
        const engine::RefPtr<engine::Texture> small =
            enginetest::makeTexture(*backend_, 8, 8, shaded);
        // Too large to share: drawn from a texture of its own either way.
        const engine::RefPtr<engine::Texture> large =
            enginetest::makeTexture(*backend_, 64, 64, fading);
        RenderQueue queue;
        for (int i = 0; i < 4; ++i) {
            const float x = 20.0f + 24.0f * i;
            queue.addQuad(sheet.get(), BlendMode::Alpha, rectQuad({x, 700, 32, 16}));
            queue.addQuad(small.get(), BlendMode::Alpha, rectQuad({x + 20, 704, 8, 8}));
        }
        queue.addQuad(sheet.get(), BlendMode::Alpha, rectQuad({20, 500, 96, 48}));
        queue.addQuad(sheet.get(), BlendMode::Alpha,
                      rectQuad({140, 500, 48, 48}, {0.5f, 0.5f, 0.5f, 0.5f}));
        queue.addQuad(small.get(), BlendMode::Additive, rectQuad({200, 500, 40, 40}));
        queue.addQuad(large.get(), BlendMode::Alpha, rectQuad({20, 300, 64, 64}));
        queue.addQuad(sheet.get(), BlendMode::Alpha,
                      enginetest::turned(rectQuad({100, 300, 64, 32}), {132, 316}, 30));
        queue.addQuad(small.get(), BlendMode::Alpha,
                      enginetest::turned(rectQuad({200, 300, 32, 32}), {216, 316}, 90));
        queue.addQuad(sheet.get(), BlendMode::Alpha, mirrored_);
        enginetest::Image image = drawAndCapture(*backend_, queue, folder_);
        return std::make_pair(std::move(image), backend_->lastFrameStats().drawCalls);
    };
    const auto [own, ownCalls] = draw(false);
    const auto [shared, sharedCalls] = draw(true);
    ASSERT_EQ(own.wide, 480);
    ASSERT_EQ(shared.wide, 480);
    EXPECT_EQ(shared.rgba, own.rgba);
    // The eight overlapping quads of two images: eight calls alone, one on a shared page.
    EXPECT_EQ(ownCalls - sharedCalls, 7);
}

// Pages fill, empty and go as their images do; an image may outlive its renderer.
TEST(SdlRenderBackendLifetime, SharedPagesComeAndGoWithTheirImages) {
    auto backend = SdlRenderBackend::createHeadless(64, 64);
    ASSERT_NE(backend, nullptr);
    backend->setDesignSize({64, 64});
    backend->setSharedPages(true);
    std::vector<engine::RefPtr<engine::Texture>> images;
    // Forty-odd to a page: several pages, freed and filled again.
    for (int round = 0; round < 2; ++round) {
        images.clear();
        for (int i = 0; i < 120; ++i) {
            const Color4B colour{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(round), 7,
                                 255};
            images.push_back(
                enginetest::makeTexture(*backend, 40, 30, [colour](int, int) { return colour; }));
            ASSERT_NE(images.back(), nullptr);
        }
    }
    enginetest::TempFolder folder{"pages"};
    RenderQueue queue;
    queue.addQuad(images[77].get(), BlendMode::Alpha, rectQuad({0, 0, 40, 30}));
    const enginetest::Image image = drawAndCapture(*backend, queue, folder);
    ASSERT_EQ(image.wide, 64);
    EXPECT_EQ(image.at(20, 50), (Color4B{77, 1, 7, 255}));
    images.resize(1);
    backend.reset();
    EXPECT_EQ(SdlRenderBackend::sdlTexture(images[0].get()), nullptr);
    images.clear();  // Sanitizers catch a use of the freed page here.
}

TEST_F(SdlRenderBackendTest, TheHookBeforePresentRunsOncePerDrawnFrame) {
    int calls = 0;
    backend_->setBeforePresent([&calls] { ++calls; });
    RenderQueue queue;
    queue.addQuad(sheet_.get(), BlendMode::Alpha, rectQuad({0, 784, 32, 16}));
    for (int frame = 1; frame <= 3; ++frame) {
        backend_->drawFrame(queue);
        EXPECT_EQ(calls, frame);
    }
    backend_->setBeforePresent({});
    backend_->drawFrame(queue);
    EXPECT_EQ(calls, 3);
}

TEST_F(SdlRenderBackendTest, CaptureWritesAPngThatLoadsBack) {
    enginetest::LogCapture log;
    EXPECT_FALSE(backend_->captureFrame(folder_.file("early.png")));  // Nothing drawn yet.
    EXPECT_EQ(log.count("no frame drawn yet"), 1);

    RenderQueue queue;
    queue.addQuad(sheet_.get(), BlendMode::Alpha, rectQuad({0, 784, 32, 16}));
    backend_->drawFrame(queue);
    const std::string path = folder_.file("frame.png");
    ASSERT_TRUE(backend_->captureFrame(path));
    const enginetest::Image image = enginetest::loadPng(path);
    EXPECT_EQ(image.wide, 480);
    EXPECT_EQ(image.high, 800);
    EXPECT_EQ(image.at(2, 2), kRed);
    EXPECT_EQ(image.at(30, 14), kWhite);
    EXPECT_EQ(image.at(100, 100), kBlack);

    EXPECT_FALSE(backend_->captureFrame(folder_.file("no/such/folder/frame.png")));
    EXPECT_EQ(log.count("cannot save"), 1);
}

TEST(SdlRenderBackendLifetime, TexturesMayOutliveTheirRenderer) {
    auto backend = SdlRenderBackend::createHeadless(16, 16);
    ASSERT_NE(backend, nullptr);
    engine::RefPtr<engine::Texture> texture =
        enginetest::makeTexture(*backend, 4, 4, [](int, int) { return kRed; });
    backend.reset();
    EXPECT_EQ(SdlRenderBackend::sdlTexture(texture.get()), nullptr);
    texture.reset();  // Sanitizers catch a second free of the SDL texture here.
}

TEST(SdlRenderBackendLifetime, RefusesEmptyTextures) {
    auto backend = SdlRenderBackend::createHeadless(16, 16);
    ASSERT_NE(backend, nullptr);
    enginetest::LogCapture log;
    const std::uint8_t pixel[4] = {};
    EXPECT_EQ(backend->createTexture(0, 4, pixel, 0), nullptr);
    EXPECT_EQ(backend->createTexture(4, 4, nullptr, 16), nullptr);
    EXPECT_EQ(log.count("cannot make"), 2);
}

}  // namespace
