#include <gtest/gtest.h>

#include "engine/render/RenderBackend.h"
#include "engine/render_sdl/SdlRenderBackend.h"
#include "tests/engine/render/HeadlessRender.h"

namespace {

using engine::fitDesignArea;
using engine::Size;
using engine::Vec2;

const Size kDesign{480, 800};

struct Letterbox {
    int wide, high;
    float scale, offsetX, offsetY;
};

TEST(ViewportTest, ScalesUniformlyWithCentredBorders) {
    const Letterbox cases[] = {
        {480, 800, 1.0f, 0, 0},       // Exact fit.
        {960, 1600, 2.0f, 0, 0},      // Twice as big.
        {1280, 800, 1.0f, 400, 0},    // Landscape: borders left and right.
        {480, 1000, 1.0f, 0, 100},    // Taller: borders above and below.
        {1000, 1000, 1.25f, 200, 0},  // Square.
        {241, 400, 0.5f, 0, 0},       // Odd width: the spare pixel goes right.
        {720, 1280, 1.5f, 0, 40},     // A common phone.
    };
    for (const Letterbox& c : cases) {
        SCOPED_TRACE(std::to_string(c.wide) + "x" + std::to_string(c.high));
        const engine::Viewport v = fitDesignArea(kDesign, c.wide, c.high);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_FLOAT_EQ(v.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(v.offsetY, c.offsetY);
        EXPECT_LE(v.offsetX * 2 + kDesign.width * v.scale, c.wide + 0.01f);
        EXPECT_LE(v.offsetY * 2 + kDesign.height * v.scale, c.high + 0.01f);
    }
}

TEST(ViewportTest, EmptyOutputKeepsConversionsFinite) {
    for (const auto& [wide, high] : {std::pair{0, 0}, std::pair{0, 800}, std::pair{-5, 10}}) {
        const engine::Viewport v = fitDesignArea(kDesign, wide, high);
        EXPECT_GT(v.scale, 0.0f);
    }
}

// What is drawn at a design point must come back as that point when touched there.
TEST(ViewportTest, DrawnPointsComeBackThroughOutputToDesign) {
    enginetest::TempFolder folder("viewport");
    const Vec2 marks[] = {{100, 700}, {420, 60}};
    for (const auto& [wide, high] :
         {std::pair{480, 800}, std::pair{1280, 800}, std::pair{600, 600}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(wide) + "x" + std::to_string(high));
        auto backend = engine::SdlRenderBackend::createHeadless(wide, high);
        ASSERT_NE(backend, nullptr);
        for (const Vec2 mark : marks) {
            engine::RenderQueue queue;
            queue.addSolidQuad(enginetest::rectQuad({mark.x - 3, mark.y - 3, 6, 6}));
            const enginetest::Image image = enginetest::drawAndCapture(*backend, queue, folder);
            ASSERT_EQ(image.wide, wide);
            // The centre of the white pixels, in output pixels.
            double sumX = 0, sumY = 0, count = 0;
            for (int y = 0; y < image.high; ++y) {
                for (int x = 0; x < image.wide; ++x) {
                    if (image.at(x, y).r > 128) {
                        sumX += x + 0.5;
                        sumY += y + 0.5;
                        ++count;
                    }
                }
            }
            ASSERT_GT(count, 0);
            const Vec2 back = backend->outputToDesign(
                {static_cast<float>(sumX / count), static_cast<float>(sumY / count)});
            EXPECT_NEAR(back.x, mark.x, 1.0);
            EXPECT_NEAR(back.y, mark.y, 1.0);
        }
        // A touch on a border lands outside the design area rather than on its edge.
        const engine::Viewport& v = backend->viewport();
        if (v.offsetX > 0) {
            EXPECT_LT(backend->outputToDesign({0, v.offsetY + 10}).x, 0);
        }
    }
}

}  // namespace
