/*
 * Checks the two kinds of label: the atlas label, which cuts fixed cells out of an image of
 * characters, and the TTF label, which renders its whole text into one texture. Sizes and anchors
 * are read from the label itself, positions and texture coordinates from the queue of draw
 * commands, and the final look from pixels of a captured frame. World y runs upwards while v runs
 * down the texture, which the expected numbers rely on. Bad input, such as a missing image or
 * font, must give a label that draws nothing rather than a crash.
 */
#include <algorithm>
#include <string>

#include "engine/asset/FileUtils.h"
#include "engine/scene/BackdropLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "tests/engine/widgets/WidgetTest.h"

namespace engine {
namespace {

// A free font from the machine (the asset pipeline ships a copy of the same family).
constexpr const char* kFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

using LabelTest = widgettest::WidgetTest;

// The size is the character count times the cell width, by one cell height: "12345" in cells of 20
// × 34 gives 100 × 34. It comes from the arguments alone, which is why an image that does not
// exist will do here.
TEST_F(LabelTest, ALabelAtlasIsAsWideAsItsCharactersWhateverTheyAre) {
    struct Case {
        const char* text;
        int itemWidth, itemHeight;
        Size size;
    };
    const Case cases[] = {
        {"", 20, 34, {0, 34}},
        {"0", 20, 34, {20, 34}},
        {"12345", 20, 34, {100, 34}},
        {"500", 22, 42, {66, 42}},
        {"10000", 30, 61, {150, 61}},
        // Characters the map lacks still take their cell.
        {"9a/", 20, 34, {60, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabelAtlas* label =
            LabelAtlas::create(c.text, "missing-digits.png", c.itemWidth, c.itemHeight, '0');
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->contentSize(), c.size);
        EXPECT_EQ(label->anchorPoint(), Vec2(0, 0));
    }

    // Right-aligned at x = 400 the way the shop's gold display is.
    LabelAtlas* gold = LabelAtlas::create("1234", "missing-digits.png", 22, 42, '0');
    // The width has to be read after the new text is set: five cells of 22 make 110, so the label
    // starts at x = 290 and ends at 400.
    gold->setString("98765");
    gold->setPosition(400 - gold->contentSize().width, 745);
    EXPECT_FLOAT_EQ(gold->boundingBox().maxX(), 400.0f);
    // A cell without width is refused with a null label, unlike a missing image.
    EXPECT_EQ(LabelAtlas::create("1", "missing-digits.png", 0, 34, '0'), nullptr);
}

TEST_F(LabelTest, ALabelAtlasDrawsOneCellPerCharacterInOneCall) {
    // Ten 10 × 20 cells of grey levels 0, 20, 40 … so that each cell can be told apart.
    const std::string map = pngFile("digits.png", 100, 20, [](int x, int) {
        // The integer division comes first and gives the cell's index: x = 37 is in cell 3, so its
        // level is 60.
        const auto level = static_cast<std::uint8_t>(x / 10 * 20);
        return Color4B{level, level, level, 255};
    });
    LabelAtlas* label = LabelAtlas::create("305x", map, 10, 20, '0');
    Texture* digits = label->texture();
    ASSERT_NE(digits, nullptr);
    label->setPosition(100, 200);
    headless.runInScene(label);

    const RenderQueue queue = drawnQueue();
    ASSERT_EQ(queue.size(), 3u);  // The 'x' has no cell.
    // Left edges of the cells of '3', '0' and '5' as fractions of the 100 pixel wide map, for
    // example 30 / 100 for '3'.
    const float cellLeft[] = {0.3f, 0.0f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Quad& quad = queue.commands()[i].quad;
        EXPECT_EQ(queue.commands()[i].texture, digits);
        EXPECT_FLOAT_EQ(quad.bottomLeft.position.x, 100.0f + 10.0f * i);
        EXPECT_FLOAT_EQ(quad.topRight.position.y, 220.0f);
        EXPECT_FLOAT_EQ(quad.bottomLeft.texCoord.x, cellLeft[i]);
        EXPECT_FLOAT_EQ(quad.topRight.texCoord.x, cellLeft[i] + 0.1f);
        // The bottom of the quad takes v = 1, the lowest row of the map, or the digits would stand
        // on their heads.
        EXPECT_FLOAT_EQ(quad.bottomLeft.texCoord.y, 1.0f);
    }
    // The three quads share one texture, so they go out in a single call.
    EXPECT_EQ(headless.drawFrame().drawCalls, 1);

    // The samples lie in the middle of each 10 × 20 cell, away from edges where filtering could
    // mix two levels.
    const enginetest::Image frame = capture("atlas");
    EXPECT_EQ(pixelAt(frame, 105, 210).r, 60);   // '3'
    EXPECT_EQ(pixelAt(frame, 115, 210).r, 0);    // '0'
    EXPECT_EQ(pixelAt(frame, 125, 210).r, 100);  // '5'
}

// A dense screen's labels: more texels, the same points, so that they sit where they did.
TEST_F(LabelTest, AtADensityLabelsHaveMoreTexelsInTheSamePoints) {
    const std::string map = pngFile("digits2x.png", 200, 40, [](int x, int) {
        // Cells are 20 pixels wide here, twice those of the test above, with the same grey levels.
        const auto level = static_cast<std::uint8_t>(x / 20 * 20);
        return Color4B{level, level, level, 255};
    });
    LabelAtlas* digits = LabelAtlas::create("35", map, 10, 20, '0');
    ASSERT_NE(digits->texture(), nullptr);
    // At density 2 the 200 × 40 pixels count as 100 × 20 points, so the 10 × 20 cells given in
    // points still fit. Cell 3 then starts at pixel 60 of 200, which is 0.3 again.
    digits->texture()->setDensity(2.0f);
    headless.runInScene(digits);
    const RenderQueue queue = drawnQueue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_FLOAT_EQ(queue.commands()[0].quad.bottomLeft.texCoord.x, 0.3f);
    EXPECT_FLOAT_EQ(queue.commands()[1].quad.topRight.texCoord.x, 0.6f);
    // Two cells of 10 points from x = 0 end at 20, whatever the density.
    EXPECT_FLOAT_EQ(queue.commands()[1].quad.topRight.position.x, 20.0f);
    EXPECT_FLOAT_EQ(queue.commands()[0].quad.bottomLeft.texCoord.y, 1.0f);

    for (const char* text : {"SCORE 120", "Tap to\nclose"}) {
        SCOPED_TRACE(text);
        Label* one = Label::createWithTTF(text, kFont, 20);
        one->setOutline(Color3B::black(), 2);
        // The density is shared by the whole process, so it is raised only while the second label
        // is made and outlined. It goes back to 1 before the ASSERT below, which could leave the
        // test early and pass the raised value on to later tests.
        FileUtils::instance().setDensity(2);
        Label* two = Label::createWithTTF(text, kFont, 20);
        two->setOutline(Color3B::black(), 2);
        FileUtils::instance().setDensity(1);
        ASSERT_NE(two->texture(), nullptr);
        EXPECT_EQ(two->contentSize(), one->contentSize());
        EXPECT_EQ(two->texture()->density(), 2.0f);
        // Each size is rounded to whole pixels on its own, so twice the plain one can be a few
        // pixels off.
        EXPECT_NEAR(two->texture()->pixelsWide(), 2 * one->texture()->pixelsWide(), 4);
        EXPECT_NEAR(two->texture()->pixelsHigh(), 2 * one->texture()->pixelsHigh(), 4);
    }
}

TEST_F(LabelTest, AMissingCharacterMapDrawsNothingAndSaysSo) {
    LabelAtlas* label = LabelAtlas::create("42", "no-such-map.png", 20, 34, '0');
    ASSERT_NE(label, nullptr);
    headless.runInScene(label);
    // The label exists and is in the scene, yet no command reaches the queue.
    EXPECT_EQ(drawnQueue().size(), 0u);
    EXPECT_EQ(headless.countLogLines("no-such-map.png"), 1u);
}

TEST_F(LabelTest, ATtfLabelIsCentredAndGrowsWithItsText) {
    Label* label = Label::createWithTTF("7", kFont, 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));
    const Size one = label->contentSize();
    EXPECT_GT(one.width, 0.0f);
    EXPECT_GE(one.height, 20.0f);

    label->setString("7777");
    const Size four = label->contentSize();
    // More than three times rather than exactly four, since the width need not be an exact
    // multiple of one digit's.
    EXPECT_GT(four.width, 3.0f * one.width);
    EXPECT_EQ(four.height, one.height);

    // Lines split at newlines stack up, the widest setting the width.
    label->setString("7777\n7");
    EXPECT_EQ(label->contentSize().width, four.width);
    EXPECT_GT(label->contentSize().height, 1.8f * one.height);

    // From 20 to 42 is a factor of 2.1, which leaves a little room above the doubled height
    // checked below.
    label->setFontSize(42);
    label->setString("7");
    EXPECT_GT(label->contentSize().height, 2.0f * one.height);
}

TEST_F(LabelTest, AMultiLineLabelCentresEachLine) {
    Layer* layer = Layer::create();
    Label* label = Label::createWithTTF("WWWWWW\nW", kFont, 30);
    label->setPosition(240, 400);
    layer->addChild(label);
    headless.runInScene(layer);
    const enginetest::Image frame = capture("lines");
    const Rect box = label->boundingBox();
    // The short lower line: ink in the middle, none near either end.
    auto inkInRow = [&](float fromX, float toX, float y) {
        int ink = 0;
        for (float x = fromX; x < toX; ++x) {
            ink += pixelAt(frame, x, y).r > 128 ? 1 : 0;
        }
        return ink;
    };
    // With y running upwards, a quarter of the box's height is the middle of the lower of two
    // lines, and three quarters that of the upper.
    const float lowerLine = box.minY() + box.size.height * 0.25f;
    EXPECT_GT(inkInRow(230, 250, lowerLine), 0);
    EXPECT_EQ(inkInRow(box.minX(), box.minX() + 30, lowerLine), 0);
    EXPECT_EQ(inkInRow(box.maxX() - 30, box.maxX(), lowerLine), 0);
    // The counterpart of the two empty ends: the wide upper line does reach the box's left end, so
    // the zeros above are not just a row that missed the text.
    EXPECT_GT(inkInRow(box.minX(), box.minX() + 30, box.minY() + box.size.height * 0.75f), 0);
}

TEST_F(LabelTest, ATtfLabelRendersAgainOnlyWhenTextFontOrSizeChange) {
    Label* label = Label::createWithTTF("120", kFont, 20);
    Texture* first = label->texture();
    ASSERT_NE(first, nullptr);
    const RefPtr<Texture> held(first);  // So that a new texture cannot reuse its address.

    // The same text again, a colour, an opacity or a position must keep the texture, as none of
    // them changes the glyphs' shapes.
    label->setString("120");
    label->setColor({13, 162, 200});
    label->setOpacity(128);
    label->setPosition(100, 30);
    EXPECT_EQ(label->texture(), first);

    label->setString("119");
    EXPECT_NE(label->texture(), first);
    // Held for the same reason as the first: were it freed, the next texture might get its address
    // and the comparison would fail by chance.
    const RefPtr<Texture> second(label->texture());
    label->setFontSize(18);
    EXPECT_NE(label->texture(), second.get());
}

TEST_F(LabelTest, ATtfLabelDrawsOneQuadInItsColour) {
    Label* label = Label::createWithTTF("42", kFont, 20);
    label->setColor({13, 162, 200});
    label->setOpacity(128);
    label->setPosition(100, 30);
    headless.runInScene(label);

    const RenderQueue queue = drawnQueue();
    ASSERT_EQ(queue.size(), 1u);
    const Quad& quad = queue.commands()[0].quad;
    // Colour and opacity travel in the quad's corners, which is how they can change without a new
    // texture.
    EXPECT_EQ(quad.bottomLeft.color, (Color4B{13, 162, 200, 128}));
    EXPECT_FLOAT_EQ((quad.bottomLeft.position.x + quad.topRight.position.x) / 2, 100.0f);
    EXPECT_FLOAT_EQ((quad.bottomLeft.position.y + quad.topRight.position.y) / 2, 30.0f);
}

TEST_F(LabelTest, AnOutlineRingsTheGlyphsAndLeavesTheSharedFontPlain) {
    Layer* layer = Layer::create();
    Label* plain = Label::createWithTTF("I", kFont, 40);
    const Size plainSize = plain->contentSize();
    Label* outlined = Label::createWithTTF("I", kFont, 40);
    // A ring of 3 adds 3 on each side, so both width and height grow by 6.
    outlined->setOutline({0, 0, 255}, 3);
    EXPECT_EQ(outlined->contentSize(), Size(plainSize.width + 6, plainSize.height + 6));
    // Made after the outlined one from the same cached font: no outline leaks into it.
    Label* after = Label::createWithTTF("I", kFont, 40);
    EXPECT_EQ(after->contentSize(), plainSize);

    // Two lines grow the same way, each line's glyphs on their own ring.
    Label* lines = Label::createWithTTF("I\nI", kFont, 40);
    const Size linesSize = lines->contentSize();
    // Still 6 in all and not 6 per line: the ring widens the box once around the whole text.
    lines->setOutline({0, 0, 255}, 3);
    EXPECT_EQ(lines->contentSize(), Size(linesSize.width + 6, linesSize.height + 6));

    outlined->setPosition(240, 400);
    layer->addChild(outlined);
    headless.runInScene(layer);
    const enginetest::Image frame = capture("outline");
    // Across the stroke of the "I": ring, white glyph, ring.
    const Rect box = outlined->boundingBox();
    // Each holds the last x at which its colour was seen, or -1 for none. Blue counts as the left
    // ring until the first white pixel and as the right ring from then on.
    int ringLeft = -1, glyph = -1, ringRight = -1;
    for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
        const Color4B pixel = pixelAt(frame, static_cast<float>(x), 400);
        // The blended pixels between ring and glyph pass neither test and are left out.
        if (pixel.b > 200 && pixel.r < 60) {
            (glyph < 0 ? ringLeft : ringRight) = x;
        } else if (pixel.r > 200 && pixel.b > 200) {
            glyph = x;
        }
    }
    EXPECT_GE(ringLeft, 0);
    EXPECT_GT(glyph, ringLeft);
    EXPECT_GT(ringRight, glyph);

    // A width of 0 takes the outline off and gives the label its plain size back.
    outlined->setOutline({0, 0, 255}, 0);
    EXPECT_EQ(outlined->contentSize(), plainSize);
}

// White text on a white ring over white: any channel that overflowed shows as a dark speck
// along the soft edges.
TEST_F(LabelTest, AnOutlinesSoftEdgesBlendWithoutSpecks) {
    BackdropLayer* white = BackdropLayer::create({1, 1, 1, 1});
    // Small thin glyphs, whose faint pixels have no solid neighbour to lean on.
    Label* label = Label::createWithTTF("Ag&%8 il;,.'", kFont, 7);
    label->setOutline({255, 255, 255}, 1);
    label->setPosition(240, 400);
    white->addChild(label);
    headless.runInScene(white);
    const enginetest::Image frame = capture("white-outline");
    const Rect box = label->boundingBox();
    // Lowest value of any channel in the label's box. Everything is white, so it should stay near
    // 255; the limit of 250 below allows for rounding in the blending.
    int darkest = 255;
    for (float y = box.minY(); y < box.maxY(); ++y) {
        for (float x = box.minX(); x < box.maxX(); ++x) {
            const Color4B pixel = pixelAt(frame, x, y);
            darkest = std::min({darkest, int{pixel.r}, int{pixel.g}, int{pixel.b}});
        }
    }
    EXPECT_GE(darkest, 250);
}

TEST_F(LabelTest, TextTheFontCannotShowStillRenders) {
    // The lone \xC3 announces a second byte that never comes, so a decoder that trusts it would
    // read past the end of the text.
    const char* texts[] = {
        "\xE2\x98\x83\xF0\x9F\x9A\x80",  // Glyphs the font lacks.
        "\xFF\xFE gold \xC3",            // Not UTF-8.
        "",
        "\n\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Label* label = Label::createWithTTF(text, kFont, 20);
        ASSERT_NE(label, nullptr);
        // Nothing is compared here: the check is that making and drawing such a label ends
        // normally.
        headless.runInScene(label);
        headless.drawFrame();
    }
}

TEST_F(LabelTest, AMissingFontGivesAnEmptyLabelAndOneLogLine) {
    Label* label = Label::createWithTTF("2000", "fonts/no-such-font.ttf", 18);
    ASSERT_NE(label, nullptr);
    // Three attempts on the same missing font, two by this label and one by the next, must still
    // leave a single log line.
    label->setString("3000");
    Label* other = Label::createWithTTF("1", "fonts/no-such-font.ttf", 18);
    EXPECT_EQ(label->contentSize(), Size());
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_EQ(headless.countLogLines("no-such-font.ttf"), 1u);

    // Not a font at all: the same quiet outcome.
    const std::string notAFont = writeFile("not-a-font.ttf", "just some text");
    Label* broken = Label::createWithTTF("1", notAFont, 18);
    EXPECT_EQ(broken->texture(), nullptr);

    // Drawing a label without a texture must be harmless too, so one goes through a whole scene.
    other->setPosition(240, 400);
    headless.runInScene(other);
    EXPECT_EQ(drawnQueue().size(), 0u);
}

}  // namespace
}  // namespace engine
