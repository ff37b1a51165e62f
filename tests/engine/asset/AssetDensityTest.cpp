/*
 * Follows an image density from the surface's pixels per point, through the set of folders that
 * was built, to the frames and textures loaded from it, whose sizes in points must stay the same.
 * The tests write real folders, sheets and PNGs below the fixture's folder, then load them through
 * the FileUtils, SpriteFrameCache and TextureCache singletons. What those hold outlasts a single
 * load, so the density goes back to 1 after each test, and the sheet test empties both caches
 * before it moves to another density.
 */
#include "engine/asset/AssetDensity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/asset/SpriteFrame.h"
#include "tests/engine/asset/AssetFixture.h"

namespace {

using engine::FileUtils;
using engine::Size;
using engine::SpriteFrameCache;
using engine::TextureCache;
using engine::Vec2;

// A sheet of one trimmed frame, 10x6 points untrimmed, its 4x2 image drawn 1 point right of
// and 1 point below the centre; `scale` texels to the point.
std::string sheet(int scale) {
    // The numbers of the geometry go through n, so sheet(2) has a frame of {8,4}, an offset of
    // {2,-2} and a source size of {20,12}, which are the 1x values once halved. The offset and
    // sourceColorRect must agree: centred, the image would start at (10-4)/2 = 3 and (6-2)/2 = 2,
    // and the offset of 1 right and 1 down makes that 4 and 3. The offset counts y upwards, the
    // rectangle downwards.
    auto n = [scale](int points) { return std::to_string(points * scale); };
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>f.png</key><dict>"
           "<key>frame</key><string>{{0,0},{" +
           n(4) + "," + n(2) + "}}</string><key>offset</key><string>{" + n(1) + "," + n(-1) +
           "}</string><key>rotated</key><false/><key>sourceColorRect</key><string>{{" + n(4) + "," +
           n(3) + "},{" + n(4) + "," + n(2) + "}}</string><key>sourceSize</key><string>{" + n(10) +
           "," + n(6) +
           "}</string></dict></dict><key>metadata</key><dict><key>format</key>"
           "<integer>2</integer><key>textureFileName</key><string>s.png</string>"
           "</dict></dict></plist>";
}

class AssetDensityTest : public enginetest::AssetFixture {
protected:
    void TearDown() override {
        // The density is state of the singleton: left at 2 or 3, it would send the next test's
        // lookups to a denser set.
        FileUtils::instance().setDensity(1);
        AssetFixture::TearDown();
    }

    // A set of `density` whose folder is marked whole.
    void makeSet(int density) {
        // The mark alone makes a set count as built; the fallback test calls this without writing
        // an image.
        const std::string folder = std::to_string(density) + "x";
        std::filesystem::create_directories(folder_.file(folder));
        write(folder + "/density.txt", std::to_string(density) + "\n");
    }

    // The 1x files lie at the root, denser ones in "2x/" or "3x/". For those makeSet runs first,
    // since it creates the folder.
    void writeSheet(int density) {
        const std::string prefix = density == 1 ? "" : std::to_string(density) + "x/";
        write(prefix + "s.plist", sheet(density));
        // The image is exactly the frame's size in texels, 4x2 at density 1 and 12x6 at 3.
        ASSERT_TRUE(enginetest::writePng(folder_.file(prefix + "s.png"), 4 * density, 2 * density,
                                         [](int, int) {
                                             return engine::Color4B{9, 9, 9, 255};
                                         }));
    }
};

TEST_F(AssetDensityTest, TheSurfacesPixelsPerPointAskForASet) {
    // The change to a denser set comes somewhat past the whole number: 1.25 still takes 1x and
    // 1.35 takes 2x, 2.25 stays at 2x and 2.6 takes 3x. Above 3 the answer stays 3. Zero,
    // negative, NaN and infinite values give 1, so infinity does not count as a very dense
    // surface.
    const std::pair<float, int> cases[] = {
        {0.25f, 1},
        {1.0f, 1},
        {1.25f, 1},
        {1.35f, 2},
        {2.0f, 2},
        {2.25f, 2},
        {2.6f, 3},
        {3.0f, 3},
        {4.5f, 3},
        {0.0f, 1},
        {-2.0f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1},
        {std::numeric_limits<float>::infinity(), 1},
    };
    for (const auto& [pixelsPerPoint, density] : cases) {
        EXPECT_EQ(engine::wantedAssetDensity(pixelsPerPoint), density) << pixelsPerPoint;
    }
}

TEST_F(AssetDensityTest, AMissingSetFallsBackToTheNearestWithALogLine) {
    struct Case {
        std::vector<int> built;  // Besides 1x.
        int wanted;
        int chosen;
    };
    const Case cases[] = {
        {{2, 3}, 2, 2}, {{2, 3}, 3, 3}, {{2}, 3, 2},
        {{}, 3, 1},     {{3}, 2, 3},  // Of two as near, the crisper.
        {{2}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.built.size() << " sets, " << c.wanted << "x wanted");
        // A set left by the case before would count as built in this one. Removing a folder that
        // does not exist is no error.
        std::filesystem::remove_all(folder_.file("2x"));
        std::filesystem::remove_all(folder_.file("3x"));
        for (const int density : c.built) {
            makeSet(density);
        }
        enginetest::LogCapture log;
        EXPECT_EQ(engine::useAssetDensity(c.wanted), c.chosen);
        EXPECT_EQ(FileUtils::instance().density(), c.chosen);
        // When the wanted set exists this reads "no 2x images: using the 2x ones", which must not
        // be logged, hence the count of 0.
        const std::string line = "no " + std::to_string(c.wanted) + "x images: using the " +
                                 std::to_string(c.chosen) + "x ones";
        EXPECT_EQ(log.count(line), c.wanted == c.chosen ? 0 : 1) << log.all();
    }
    // A folder without its mark is a set the build did not finish.
    std::filesystem::remove(folder_.file("2x/density.txt"));
    // The last case built just the 2x set, so with its mark gone 1x is all that remains, though
    // the 2x folder is still there.
    EXPECT_EQ(engine::useAssetDensityFor(2.0f), 1);
}

TEST_F(AssetDensityTest, ADenseSheetGivesItsFramesTheSameSizesInPoints) {
    writeSheet(1);
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("s.plist"));
    // The reference keeps the 1x frame alive after the caches are emptied; its sizes are the
    // measure for the denser ones.
    const engine::RefPtr<engine::SpriteFrame> one =
        SpriteFrameCache::instance().spriteFrameByName("f.png");
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();

    for (const int density : {2, 3}) {
        SCOPED_TRACE(density);
        makeSet(density);
        writeSheet(density);
        ASSERT_EQ(engine::useAssetDensity(density), density);
        // As an animation file at 1x names it.
        const std::string path =
            FileUtils::instance().fullPathFromRelativeFile("s.plist", folder_.file("anim.xml"));
        // The 1x sheet still lies at the root beside anim.xml, so the path shows that the set is
        // preferred over the plain neighbour.
        EXPECT_EQ(path, folder_.file(std::to_string(density) + "x/s.plist"));
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(path));
        const engine::SpriteFrame* dense = SpriteFrameCache::instance().spriteFrameByName("f.png");
        ASSERT_NE(dense, nullptr);
        // The texture carries the density that turns texels into points: 12x6 texels at 3 are the
        // 4x2 points expected below.
        EXPECT_EQ(dense->texture()->density(), static_cast<float>(density));
        EXPECT_EQ(dense->originalSize(), one->originalSize());
        EXPECT_EQ(dense->offset(), one->offset());
        EXPECT_EQ(dense->trimmedRect(), one->trimmedRect());
        EXPECT_EQ(dense->texture()->contentSize(), Size(4, 2));
        // Each density uses the frame name f.png again, so an entry left here could answer for the
        // next sheet.
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAllTextures();
    }
}

TEST_F(AssetDensityTest, AnImageTheSetLacksIsTheOneXImageEnlargedWithALogLine) {
    makeSet(2);
    ASSERT_TRUE(enginetest::writePng(folder_.file("2x/both.png"), 8, 4, [](int, int) {
        return engine::Color4B{1, 2, 3, 255};
    }));
    ASSERT_TRUE(enginetest::writePng(folder_.file("both.png"), 4, 2, [](int, int) {
        return engine::Color4B{1, 2, 3, 255};
    }));
    ASSERT_TRUE(enginetest::writePng(folder_.file("only.png"), 4, 2, [](int, int) {
        return engine::Color4B{1, 2, 3, 255};
    }));
    ASSERT_EQ(engine::useAssetDensity(2), 2);
    enginetest::LogCapture log;
    const engine::Texture* both = TextureCache::instance().addImage("both.png");
    const engine::Texture* only = TextureCache::instance().addImage("only.png");
    ASSERT_NE(both, nullptr);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(both->pixelsWide(), 8);
    EXPECT_EQ(both->contentSize(), Size(4, 2));
    // The fallback keeps its own density of 1 although the set's is 2, so its 4x2 texels still
    // measure 4x2 points, the same as the 8x4 texels of both.png.
    EXPECT_EQ(only->density(), 1.0f);
    EXPECT_EQ(only->contentSize(), Size(4, 2));
    EXPECT_EQ(log.count("no 2x image of only.png: the 1x one is enlarged"), 1) << log.all();
    EXPECT_EQ(log.count("both.png"), 0) << log.all();
}

}  // namespace
