/*
 * Checks the engine's PNG writer by decoding its files with SDL_image, a separate reader, and by
 * making it fail on a missing folder and a zero width.
 */
#include "engine/render_sdl/private/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/render/HeadlessRender.h"

namespace {

// Every byte must come back as it went in, alpha and odd sizes included; the random pixels are
// the hardest case for the compressor, the striped ones the easiest.
TEST(PngWriter, DecodesToTheSamePixels) {
    const enginetest::TempFolder folder("png-writer");
    // The fixed seed gives the same pixels on every run.
    std::mt19937 random(7);
    struct Case {
        int wide;
        int high;
        bool striped;
    };
    for (const Case& c : {Case{1, 1, false}, Case{3, 2, false}, Case{257, 5, false},
                          Case{480, 800, false}, Case{480, 800, true}}) {
        SCOPED_TRACE(std::to_string(c.wide) + " x " + std::to_string(c.high));
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.wide) * c.high * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // i / 4 / wide is the row, so all four channels of a row share one value from 0 to
            // 240: row 8 gives 8 % 7 * 40 = 40.
            pixels[i] = c.striped ? static_cast<std::uint8_t>((i / 4 / c.wide) % 7 * 40)
                                  : static_cast<std::uint8_t>(random());
        }
        const std::string path = folder.file("frame.png");
        std::string error;
        // Stops on failure, since the path is reused and an earlier case's file would be decoded
        // instead.
        ASSERT_TRUE(engine::writePng(path, pixels.data(), c.wide, c.high, error)) << error;
        const enginetest::Image image = enginetest::loadPng(path);
        EXPECT_EQ(image.wide, c.wide);
        EXPECT_EQ(image.high, c.high);
        EXPECT_TRUE(image.rgba == pixels);
    }
}

TEST(PngWriter, SaysWhyItCannotSave) {
    const enginetest::TempFolder folder("png-writer");
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(engine::writePng(folder.file("no/such/folder/a.png"), pixel, 1, 1, error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the second check cannot pass on the first message.
    error.clear();
    EXPECT_FALSE(engine::writePng(folder.file("b.png"), pixel, 0, 1, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
