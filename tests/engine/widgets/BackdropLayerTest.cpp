/*
 * Checks a layer that paints a flat colour across the screen beneath its own children. The first
 * test compares captured pixels over a white screen; the second reads the render queue to see when
 * a backdrop quad is issued and with what alpha.
 */
#include <cmath>

#include "engine/scene/BackdropLayer.h"
#include "engine/scene/Layer.h"
#include "tests/engine/widgets/WidgetTest.h"

namespace engine {
namespace {

using BackdropLayerTest = widgettest::WidgetTest;

// A white screen under a panel with a green image in its middle: the backdrop darkens the
// screen everywhere but leaves the panel's own image untouched.
TEST_F(BackdropLayerTest, TheBackdropLiesOverWhatIsBelowAndUnderTheChildren) {
    const float alphas[] = {0.35f, 0.7f, 0.55f, 0.65f, 0.2f};
    for (const float alpha : alphas) {
        SCOPED_TRACE(alpha);
        Layer* screen = Layer::create();
        // Centred at (240, 400), this covers the whole 480 × 800 screen, so samples near the
        // corners still have white beneath the backdrop.
        Sprite* below = solidSprite(480, 800, {255, 255, 255, 255});
        below->setPosition(240, 400);
        screen->addChild(below);
        BackdropLayer* panel = BackdropLayer::create({0, 0, 0, alpha});
        Sprite* image = solidSprite(100, 100, {0, 255, 0, 255});
        image->setPosition(240, 400);
        panel->addChild(image);
        screen->addChild(panel, 10);
        headless.runInScene(screen);

        const enginetest::Image frame = capture("backdrop");
        // Black at alpha a over white leaves 255 * (1 - a), for example 204 at 0.2. The tolerance
        // of 1 below absorbs rounding in blending.
        const int dimmed = static_cast<int>(std::lround(255 * (1 - alpha)));
        for (const Vec2 at : {Vec2(2, 2), Vec2(477, 797), Vec2(100, 600)}) {
            const Color4B pixel = pixelAt(frame, at.x, at.y);
            EXPECT_NEAR(pixel.r, dimmed, 1);
            EXPECT_NEAR(pixel.g, dimmed, 1);
        }
        EXPECT_EQ(pixelAt(frame, 240, 400), (Color4B{0, 255, 0, 255}));
    }
}

TEST_F(BackdropLayerTest, TheBackdropFadesWithTheLayerAndCanBeSetLater) {
    BackdropLayer* panel = BackdropLayer::create({0, 0, 0, 0});
    headless.runInScene(panel);
    // A fully transparent backdrop issues no quad at all.
    EXPECT_EQ(drawnQueue().size(), 0u);

    panel->setBackdropColor({0, 0, 0, 0.7f});
    panel->setOpacity(128);
    const RenderQueue queue = drawnQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.commands()[0].texture, nullptr);
    EXPECT_EQ(queue.commands()[0].quad.topRight.position, Vec2(480, 800));
    // The colour's alpha is a fraction and the opacity a byte: 0.7 of 255 becomes 178, then 178 *
    // 128 / 255 is 89 in integer division.
    EXPECT_EQ(queue.commands()[0].quad.bottomLeft.color.a, 178 * 128 / 255);
}

}  // namespace
}  // namespace engine
