/*
 * Checks the decoder against a small PNG embedded in the source, so the test needs neither files
 * nor an encoder. One test compares each decoded byte, the other feeds empty, foreign and
 * truncated input and expects a refusal with a reason.
 */
#include "engine/asset/ImageDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The platform's decoder: SDL_image on the desktop, stb_image on the web.

namespace {

// A 2 x 2 RGBA PNG: red, half-transparent green; transparent blue, opaque dark grey-blue.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x16\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\xc0\xf0\x1f\x08\x1b\x18\x40\x34\x97\x88\xdc\x7f\x00\x37\x80\x05\xb8\x8a\xad\xee"
    "\x22\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    79);

TEST(ImageDecoderTest, PngDecodesToTightRgbaRowsTopFirst) {
    std::string error;
    const std::optional<engine::RgbaImage> image = engine::decodeImage(kPng, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    // Four pixels of four bytes, with no padding between rows. Colours are not multiplied by
    // alpha: the half-transparent green stays 255 and the fully transparent blue keeps its 255.
    const std::vector<std::uint8_t> expected = {255, 0, 0,   255, 0,  255, 0,  128,
                                                0,   0, 255, 0,   10, 20,  30, 255};
    EXPECT_EQ(image->pixels, expected);
}

TEST(ImageDecoderTest, BytesThatAreNoImageGiveAReason) {
    // The last two are the first 40 and 50 of the 79 bytes, so they begin as a valid PNG and end
    // too early.
    for (const std::string& bytes : {std::string(), std::string("this is not an image"),
                                     kPng.substr(0, 40), kPng.substr(0, 50)}) {
        std::string error;
        EXPECT_FALSE(engine::decodeImage(bytes, error)) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
    }
}

}  // namespace
