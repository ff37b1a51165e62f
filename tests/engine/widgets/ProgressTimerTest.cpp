#include <cmath>

#include "engine/asset/SpriteFrame.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "tests/engine/widgets/WidgetTest.h"

namespace engine {
namespace {

using ProgressTimerTest = widgettest::WidgetTest;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// The three bars of the game: the hero's HP (shrinks towards its right end), the boss gauge
// (keeps its top edge) and the shop's upgrade bar (fills from the left). A 100 × 40 image
// centred at (200, 300), so its box runs from (150, 280) to (250, 320).
TEST_F(ProgressTimerTest, EachBarKindDrawsTheRightPartOfItsImage) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percent;
        Rect drawn;      // In the world; empty: nothing drawn.
        Rect texRegion;  // u, v (v down) of the drawn part.
    };
    const Case cases[] = {
        {"hp 0", {1, 0}, {1, 0}, 0, {}, {}},
        {"hp 37", {1, 0}, {1, 0}, 37, {213, 280, 37, 40}, {0.63f, 0, 0.37f, 1}},
        {"hp 100", {1, 0}, {1, 0}, 100, {150, 280, 100, 40}, {0, 0, 1, 1}},
        {"boss 0", {0, 1}, {0, 1}, 0, {}, {}},
        {"boss 37", {0, 1}, {0, 1}, 37, {150, 305.2f, 100, 14.8f}, {0, 0, 1, 0.37f}},
        {"boss 100", {0, 1}, {0, 1}, 100, {150, 280, 100, 40}, {0, 0, 1, 1}},
        {"fill 0", {0, 0}, {1, 0}, 0, {}, {}},
        {"fill 37", {0, 0}, {1, 0}, 37, {150, 280, 37, 40}, {0, 0, 0.37f, 1}},
        {"fill 100", {0, 0}, {1, 0}, 100, {150, 280, 100, 40}, {0, 0, 1, 1}},
        // Out of range and not a number: clamped, never a crash.
        {"hp 140", {1, 0}, {1, 0}, 140, {150, 280, 100, 40}, {0, 0, 1, 1}},
        {"boss -8", {0, 1}, {0, 1}, -8, {}, {}},
        {"fill nan", {0, 0}, {1, 0}, std::nanf(""), {}, {}},
    };
    Texture* image = solidTexture(100, 40, kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(image));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        bar->setPosition(200, 300);
        headless.runInScene(bar);

        const RenderQueue queue = drawnQueue();
        if (c.drawn.size.width == 0) {
            EXPECT_EQ(queue.size(), 0u);
            continue;
        }
        ASSERT_EQ(queue.size(), 1u);
        const Quad& quad = queue.commands()[0].quad;
        EXPECT_NEAR(quad.bottomLeft.position.x, c.drawn.minX(), 1e-3f);
        EXPECT_NEAR(quad.bottomLeft.position.y, c.drawn.minY(), 1e-3f);
        EXPECT_NEAR(quad.topRight.position.x, c.drawn.maxX(), 1e-3f);
        EXPECT_NEAR(quad.topRight.position.y, c.drawn.maxY(), 1e-3f);
        EXPECT_NEAR(quad.topLeft.texCoord.x, c.texRegion.minX(), 1e-4f);
        EXPECT_NEAR(quad.topLeft.texCoord.y, c.texRegion.minY(), 1e-4f);
        EXPECT_NEAR(quad.bottomRight.texCoord.x, c.texRegion.maxX(), 1e-4f);
        EXPECT_NEAR(quad.bottomRight.texCoord.y, c.texRegion.maxY(), 1e-4f);
    }
}

// A frame stored turned in its sheet and trimmed off centre: 20 × 10 of image inside a
// 40 × 10 box, shifted 5 right. Its left half is red, its right half blue.
TEST_F(ProgressTimerTest, TrimmedAndRotatedFramesShowTheRightPixels) {
    // Turned clockwise, the image's left edge is the region's top row: red rows on top.
    Texture* sheet = paintedTexture(64, 64, [](int x, int y) {
        if (x >= 10 || y >= 20) {
            return Color4B{0, 0, 0, 0};
        }
        return y < 10 ? kRed : kBlue;
    });
    SpriteFrame* frame = SpriteFrame::create(sheet, {0, 0, 20, 10}, true, {5, 0}, {40, 10});
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrame(frame));
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setScale(4);
    bar->setPosition(240, 400);  // Box from (160, 380) to (320, 420); image from x 220 to 300.
    Layer* layer = Layer::create();
    layer->addChild(bar);
    headless.runInScene(layer);

    struct Case {
        float percent;
        Color4B at210, at230, at270, at290;
    };
    const Color4B none{0, 0, 0, 255};
    const Case cases[] = {
        {10, none, none, none, none},   // Only the empty margin.
        {50, none, kRed, none, none},   // Box to x 240: the image's first quarter.
        {75, none, kRed, kBlue, none},  // Box to x 280.
        {100, none, kRed, kBlue, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setPercentage(c.percent);
        const enginetest::Image frameImage = capture("bar" + std::to_string(int(c.percent)));
        EXPECT_EQ(pixelAt(frameImage, 210, 400), c.at210);
        EXPECT_EQ(pixelAt(frameImage, 230, 400), c.at230);
        EXPECT_EQ(pixelAt(frameImage, 270, 400), c.at270);
        EXPECT_EQ(pixelAt(frameImage, 290, 400), c.at290);
    }

    // Mirrored, the image lies from x 180 to 260, blue half first; the bar still fills from
    // the left of the box.
    bar->sprite()->setFlippedX(true);
    bar->setPercentage(50);
    const enginetest::Image half = capture("bar-mirrored-50");
    EXPECT_EQ(pixelAt(half, 170, 400), none);
    EXPECT_EQ(pixelAt(half, 200, 400), kBlue);
    EXPECT_EQ(pixelAt(half, 230, 400), kRed);
    EXPECT_EQ(pixelAt(half, 250, 400), none);
    bar->setPercentage(100);
    const enginetest::Image full = capture("bar-mirrored-100");
    EXPECT_EQ(pixelAt(full, 250, 400), kRed);
    EXPECT_EQ(pixelAt(full, 270, 400), none);
}

TEST_F(ProgressTimerTest, ATimerTakesItsColourAndOpacityAndNeedsASprite) {
    ProgressTimer* bar = ProgressTimer::create(solidSprite(10, 10, kRed));
    bar->setPercentage(100);
    bar->setColor({10, 20, 30});
    bar->setOpacity(100);
    EXPECT_EQ(bar->contentSize(), Size(10, 10));
    headless.runInScene(bar);
    EXPECT_EQ(drawnQueue().commands().at(0).quad.topLeft.color, (Color4B{10, 20, 30, 100}));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
