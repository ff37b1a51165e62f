/*
 * Draws the same texts through engine::openFontFace and directly through SDL_ttf, then compares
 * bitmap sizes and summed alpha, so no stored reference images are needed. The fixture finds the
 * font under the folder named by AEROLANCE_ASSETS and keeps SDL_ttf initialised while a test body
 * runs. A second test writes cut or bogus font files to the temporary folder and expects a null
 * face with an error text.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/asset/FileUtils.h"
#include "engine/scene/private/FontFace.h"

// The web's font rasteriser (stb_truetype), built natively: the game's font laid out as SDL_ttf,
// the desktop's, lays it out.

namespace {

constexpr const char* kFont = "fonts/arial.ttf";

class FontFaceStbTest : public testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("AEROLANCE_ASSETS");
        ASSERT_NE(assets, nullptr);
        engine::FileUtils::instance().setSearchPaths({assets});
        path_ = engine::FileUtils::instance().fullPathForFilename(kFont);
        ASSERT_FALSE(path_.empty());
        ASSERT_EQ(TTF_Init(), 0);
    }
    void TearDown() override {
        TTF_Quit();
        // FileUtils is a shared instance that outlives the fixture, so the paths set above would
        // otherwise carry over into later tests.
        engine::FileUtils::instance().setSearchPaths({});
    }

    std::string path_;
};

// Sums the alpha bytes, at offset 3 of each pixel; `step` is the pixel size in bytes. Two fully
// opaque pixels give 510.
long coverage(const std::uint8_t* rgba, std::size_t pixels, std::size_t step) {
    long sum = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        sum += rgba[i * step + 3];
    }
    return sum;
}

TEST_F(FontFaceStbTest, TextsHaveSdlTtfsSizeAndInk) {
    struct Case {
        const char* text;
        int size;
    };
    const Case cases[] = {
        {"7", 20},    {"120", 20},         {"Gold 2000", 18}, {"WWWWWW\nW", 30},
        {"I\nI", 40}, {"Ag&%8 il;,.'", 7}, {"PAUSE", 40},     {"x2 \xc3\xa9t\xc3\xa9", 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.size);
        std::string error;
        const std::unique_ptr<engine::FontFace> face = engine::openFontFace(path_, c.size, error);
        ASSERT_NE(face, nullptr) << error;
        const std::optional<engine::RgbaImage> image = face->render(c.text, error);
        ASSERT_TRUE(image) << error;

        TTF_Font* font = TTF_OpenFont(path_.c_str(), c.size);
        ASSERT_NE(font, nullptr);
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        // A wrap length of 0 breaks lines at newlines only.
        SDL_Surface* reference =
            TTF_RenderUTF8_Blended_Wrapped(font, c.text, SDL_Color{255, 255, 255, 255}, 0);
        ASSERT_NE(reference, nullptr);
        // RGBA32 fixes the byte order in memory whatever the machine's endianness, which puts
        // alpha where coverage() reads it.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(reference, SDL_PIXELFORMAT_RGBA32, 0);
        EXPECT_NEAR(image->height, rgba->h, 1);
        // The slack grows with the width in whole pixels: 90 wide allows 2 + 4 = 6.
        EXPECT_NEAR(image->width, rgba->w, 2 + rgba->w / 20);
        // The same ink, give or take the two rasterisers' anti-aliasing.
        long expected = 0;
        // Summed row by row, because a surface's pitch may include padding after the last pixel.
        for (int y = 0; y < rgba->h; ++y) {
            expected += coverage(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                                 static_cast<std::size_t>(rgba->w), 4);
        }
        const long got = coverage(image->pixels.data(), image->pixels.size() / 4, 4);
        EXPECT_NEAR(static_cast<double>(got), static_cast<double>(expected), expected * 0.08);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(reference);
        TTF_CloseFont(font);
    }
}

TEST_F(FontFaceStbTest, DamagedFontsAreRefusedWithAReason) {
    std::ifstream in(path_, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string folder = testing::TempDir();
    // Cut short at the table directory and inside the tables; not a font at all.
    const std::string broken[] = {font.substr(0, 8), font.substr(0, 40), font.substr(0, 5000),
                                  "just some text", ""};
    for (std::size_t i = 0; i < std::size(broken); ++i) {
        const std::string path = folder + "/broken-" + std::to_string(i) + ".ttf";
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before openFontFace reads them.
        std::ofstream(path, std::ios::binary) << broken[i];
        std::string error;
        EXPECT_EQ(engine::openFontFace(path, 18, error), nullptr) << i;
        EXPECT_FALSE(error.empty()) << i;
    }
}

}  // namespace
