#include "engine/scene/private/FontFace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/asset/FileUtils.h"

// The platform's rasteriser (SDL_ttf on the desktop, stb_truetype on the web) on the game's font.

namespace {

std::string gameFont() {
    const char* assets = std::getenv("AEROLANCE_ASSETS");
    return assets != nullptr ? std::string(assets) + "/fonts/arial.ttf" : std::string();
}

TEST(FontFaceTest, TextComesOutWhiteWithItsCoverageCentredLineUnderLine) {
    std::string error;
    const std::unique_ptr<engine::FontFace> face = engine::openFontFace(gameFont(), 20, error);
    ASSERT_NE(face, nullptr) << error;
    const std::optional<engine::RgbaImage> one = face->render("Gold 2000", error);
    const std::optional<engine::RgbaImage> two = face->render("Gold 2000\nI", error);
    ASSERT_TRUE(one && two) << error;
    // The em is 20 pixels: a line a little higher, some 90 wide; the second line adds its skip.
    EXPECT_GE(one->height, 21);
    EXPECT_LE(one->height, 25);
    EXPECT_NEAR(one->width, 90, 10);
    EXPECT_EQ(two->width, one->width);
    EXPECT_GT(two->height, one->height + 18);
    long ink = 0;
    for (std::size_t i = 0; i < one->pixels.size(); i += 4) {
        ink += one->pixels[i + 3];
        if (one->pixels[i + 3] != 0) {
            EXPECT_EQ(one->pixels[i], 255);
        }
    }
    EXPECT_GT(ink, 255 * 100);
    // The lone "I" of the second line sits in the middle.
    int left = two->width;
    int right = 0;
    for (int y = two->height - 18; y < two->height; ++y) {
        for (int x = 0; x < two->width; ++x) {
            if (two->pixels[(static_cast<std::size_t>(y) * two->width + x) * 4 + 3] > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_NEAR((left + right) / 2.0, two->width / 2.0, 3.0);
}

TEST(FontFaceTest, WhatIsNoFontGivesAReason) {
    const std::string notAFont = testing::TempDir() + "/not-a-font.ttf";
    std::ofstream(notAFont) << "just some text";
    for (const std::string& path : {notAFont, std::string("/no/such/font.ttf")}) {
        std::string error;
        EXPECT_EQ(engine::openFontFace(path, 18, error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

}  // namespace
