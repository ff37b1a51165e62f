/*
 * Checks the geometry, colour and fallbacks of sprites from the numbers they hand to the renderer
 * instead of from drawn pixels. One group of cases asks a sprite directly for its quad; the others
 * visit a node tree and read the commands collected in a RenderQueue. The sprites that show an
 * image share one 64 × 32 texture owned by the fixture, so expected texture coordinates are texels
 * divided by 64 across and 32 down. Lookups by name go through the singleton caches, and their
 * failures are counted in the captured log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/asset/SpriteFrame.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessTest.h"

namespace engine {
namespace {

class SpriteTest : public harness::HeadlessTest {
protected:
    SpriteTest() {
        // Four bytes per texel, all 255, give opaque white; the last argument below is the length
        // of one row, 64 * 4 = 256 bytes.
        const std::vector<std::uint8_t> pixels(64 * 32 * 4, 255);
        texture_ = TextureCache::instance().createTexture(64, 32, pixels.data(), 64 * 4);
    }

    [[nodiscard]] Texture* texture() const { return texture_.get(); }

private:
    // Holds a reference for the whole test, so the raw pointer from texture() stays valid while
    // the fixture lives.
    RefPtr<Texture> texture_;
};

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(SpriteTest, TheQuadPlacesTheTrimmedImageAndSamplesItUpright) {
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
        bool flipX;
        bool flipY;
        Vec2 bottomLeft, topRight;      // Positions in the sprite's space.
        Vec2 uvBottomLeft, uvTopRight;  // Where those corners sample the texture.
        // The third corner tells a turn from a flip: the rotated case and an upside-down 10 × 20
        // image would agree on the other two corners and differ only here.
        Vec2 uvBottomRight;
    };
    // Offsets run from the centre of the original size to the centre of the trimmed image. For the
    // trimmed case, (20, 15) + (3, -2) = (23, 13), less half of 20 × 10 gives (13, 8). Mirroring
    // negates the offset on its axis: across, 20 - 3 - 10 = 7; upside down, 15 + 2 - 5 = 12.
    // Texture v grows downwards, so the upright bottom edge samples the larger v, (8 + 10) / 32 =
    // 0.5625.
    const Case cases[] = {
        {"whole texture",
         {0, 0, 64, 32},
         false,
         {},
         {64, 32},
         false,
         false,
         {0, 0},
         {64, 32},
         {0, 1},
         {1, 0},
         {1, 1}},
        {"trimmed, off centre",
         {16, 8, 20, 10},
         false,
         {3, -2},
         {40, 30},
         false,
         false,
         {13, 8},
         {33, 18},
         {0.25f, 0.5625f},
         {0.5625f, 0.25f},
         {0.5625f, 0.5625f}},
        // Stored turned clockwise: 10 texels wide and 20 high in the texture.
        {"rotated",
         {0, 0, 20, 10},
         true,
         {},
         {20, 10},
         false,
         false,
         {0, 0},
         {20, 10},
         {0, 0},
         {0.15625f, 0.625f},
         {0, 0.625f}},
        {"mirrored across",
         {16, 8, 20, 10},
         false,
         {3, -2},
         {40, 30},
         true,
         false,
         {7, 8},
         {27, 18},
         {0.5625f, 0.5625f},
         {0.25f, 0.25f},
         {0.25f, 0.5625f}},
        {"mirrored upside down",
         {16, 8, 20, 10},
         false,
         {3, -2},
         {40, 30},
         false,
         true,
         {13, 12},
         {33, 22},
         {0.25f, 0.25f},
         {0.5625f, 0.5625f},
         {0.5625f, 0.25f}},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithSpriteFrame(
            SpriteFrame::create(texture(), c.rect, c.rotated, c.offset, c.original));
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        // The size reported is the untrimmed one, so trimming an image does not shift layout or
        // anchoring.
        EXPECT_EQ(sprite->contentSize(), c.original) << c.name;
        Quad quad;
        // The identity transform leaves positions in the sprite's own space, with the origin at
        // the bottom left of the original size.
        ASSERT_TRUE(sprite->makeQuad(AffineTransform::identity(), quad)) << c.name;
        expectNear(quad.bottomLeft.position, c.bottomLeft, c.name);
        expectNear(quad.topRight.position, c.topRight, c.name);
        expectNear(quad.bottomLeft.texCoord, c.uvBottomLeft, c.name);
        expectNear(quad.topRight.texCoord, c.uvTopRight, c.name);
        expectNear(quad.bottomRight.texCoord, c.uvBottomRight, c.name);
    }
}

TEST_F(SpriteTest, DrawsCentredThroughTheTreeWithItsTintAndTheInheritedOpacity) {
    Scene* scene = headless.run(Scene::create());
    Node* parent = Node::create();
    parent->setOpacity(128);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(texture());
    sprite->setPosition(100, 100);
    sprite->setColor({255, 0, 0});
    sprite->setFlippedX(true);
    parent->addChild(sprite);
    Sprite* child = Sprite::createWithTexture(texture());
    child->setPosition(10, 5);
    sprite->addChild(child);

    RenderQueue queue;
    scene->visit(queue, AffineTransform::identity());
    // Scene and parent add no commands of their own, and a sprite comes before its child. The
    // assertion also guards the indexing below.
    ASSERT_EQ(queue.size(), 2u);
    const RenderQueue::Command& own = queue.commands()[0];
    EXPECT_EQ(own.texture, texture());
    // Half of 64 × 32 is taken off the position: 100 - 32 = 68 and 100 - 16 = 84.
    expectNear(own.quad.bottomLeft.position, {68, 84}, "anchored at its centre");
    EXPECT_EQ(own.quad.bottomLeft.color, (Color4B{255, 0, 0, 128}));
    // Flipping mirrors the image only: the child keeps its place and its own colour.
    const RenderQueue::Command& below = queue.commands()[1];
    // The child's position counts from the sprite's bottom left corner (68, 84), not from its
    // anchor, and its own half size then comes off, giving (46, 73).
    expectNear(below.quad.bottomLeft.position, {68 + 10 - 32, 84 + 5 - 16}, "child");
    EXPECT_EQ(below.quad.bottomLeft.color, (Color4B{255, 255, 255, 128}));
}

TEST_F(SpriteTest, WhatCannotBeFoundGivesAnEmptySpriteAndOneLogLine) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        Sprite* (*make)();
        const char* logged;
    };
    const Case cases[] = {
        {"frame name", [] { return Sprite::createWithSpriteFrameName("nothere.png"); },
         "nothere.png"},
        {"image file", [] { return Sprite::create("missing.png"); }, "missing.png"},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }, "Sprite"},
        {"null texture", [] { return Sprite::createWithTexture(nullptr); }, "Sprite"},
    };
    for (const Case& c : cases) {
        headless.clearLog();
        Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->contentSize(), Size()) << c.name;
        RenderQueue queue;
        sprite->visit(queue, AffineTransform::identity());
        EXPECT_EQ(queue.size(), 0u) << c.name;
        // The two counts together demand a single line that also names the culprit; clearing the
        // log for each case keeps earlier lines out.
        EXPECT_EQ(headless.logLines().size(), 1u) << c.name;
        EXPECT_EQ(headless.countLogLines(c.logged), 1u) << c.name;
    }
}

TEST_F(SpriteTest, FramesComeFromTheCacheByName) {
    SpriteFrame* small = SpriteFrame::create(texture(), {0, 0, 8, 8}, false, {}, {8, 8});
    SpriteFrameCache::instance().addSpriteFrame(small, "small.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("small.png");
    EXPECT_EQ(sprite->displayFrame(), small);
    EXPECT_EQ(sprite->contentSize(), Size(8, 8));

    // Unlike creation with an unknown name, which gives an empty sprite, a failed change leaves
    // the sprite as it was.
    sprite->setSpriteFrameByName("unknown.png");
    EXPECT_EQ(sprite->displayFrame(), small) << "an unknown name keeps the frame shown";
    EXPECT_EQ(headless.countLogLines("unknown.png"), 1u);
}

}  // namespace
}  // namespace engine
