/*
 * Checks that the texture cache loads an image once and then hands back the same texture, gives
 * null for a bad one, and lets go of textures held by nothing else. Images are written into the
 * fixture's folder, loaded through addImage and looked up with textureForKey. The cache is one
 * shared instance, so the tests that compare its size need it to start empty.
 */
#include "engine/asset/TextureCache.h"

#include <gtest/gtest.h>

#include "tests/engine/asset/AssetFixture.h"

namespace {

using engine::Color4B;
using engine::TextureCache;

class TextureCacheTest : public enginetest::AssetFixture {
protected:
    TextureCache& cache_ = TextureCache::instance();
};

TEST_F(TextureCacheTest, LoadsPngAndJpegOnceUnderTheirFullPath) {
    ASSERT_TRUE(enginetest::writePng(folder_.file("a.png"), 6, 4, [](int, int) {
        return Color4B{10, 20, 30, 255};
    }));
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 12, 10, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(IMG_SaveJPG(photo, folder_.file("b.jpg").c_str(), 90), 0);
    SDL_FreeSurface(photo);

    engine::Texture* png = cache_.addImage("a.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->pixelsWide(), 6);
    EXPECT_EQ(png->pixelsHigh(), 4);
    EXPECT_EQ(cache_.addImage("a.png"), png);
    // The relative name and the full path must reach one entry, or the size below would be 3.
    EXPECT_EQ(cache_.addImage(folder_.file("a.png")), png);
    EXPECT_EQ(cache_.textureForKey("a.png"), png);
    engine::Texture* jpeg = cache_.addImage("b.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->contentSize(), (engine::Size{12, 10}));
    EXPECT_EQ(cache_.size(), 2u);

    // A texture removed from the cache lives on while something shows it.
    const engine::RefPtr<engine::Texture> shown = png;
    cache_.removeTextureForKey("a.png");
    EXPECT_EQ(cache_.textureForKey("a.png"), nullptr);
    EXPECT_EQ(shown->pixelsWide(), 6);
    // With a.png already taken out, b.jpg is the one entry left, and nothing outside the cache
    // holds it.
    cache_.removeUnusedTextures();
    EXPECT_EQ(cache_.size(), 0u);
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesGiveNullAndOneLine) {
    write("junk.png", "this is not an image");
    // The explicit length keeps the embedded zero bytes, where a plain C string would end: 8
    // signature bytes, 4 length bytes and 4 type letters make 16.
    write("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    for (const char* name : {"nothere.png", "junk.png", "cut.png"}) {
        SCOPED_TRACE(name);
        enginetest::LogCapture log;
        EXPECT_EQ(cache_.addImage(name), nullptr);
        EXPECT_EQ(log.lines().size(), 1u) << log.all();
        EXPECT_EQ(log.count(name), 1) << log.all();
    }
    EXPECT_EQ(cache_.size(), 0u);

    cache_.setBackend(nullptr);
    // The image itself is valid, so the failure can come from the absent backend alone.
    ASSERT_TRUE(
        enginetest::writePng(folder_.file("a.png"), 2, 2, [](int, int) { return Color4B{}; }));
    enginetest::LogCapture log;
    EXPECT_EQ(cache_.addImage("a.png"), nullptr);
    EXPECT_EQ(log.count("no renderer"), 1);
}

TEST_F(TextureCacheTest, KeepsMadeTexturesUnderTheirKey) {
    const std::uint8_t pixels[2 * 2 * 4] = {};
    engine::Texture* made = cache_.createTexture(2, 2, pixels, 8);
    ASSERT_NE(made, nullptr);
    cache_.addTexture("label:score", made);
    EXPECT_EQ(cache_.textureForKey("label:score"), made);
    // The drain gives up the pool's reference, which would otherwise make the texture look used.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(made->referenceCount(), 1u);  // Only the cache holds it now.
    cache_.removeUnusedTextures();
    EXPECT_EQ(cache_.textureForKey("label:score"), nullptr);
}

}  // namespace
