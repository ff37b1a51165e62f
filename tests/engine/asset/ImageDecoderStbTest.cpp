/*
 * Compares engine::decodeImage with SDL_image on the same encoded bytes, and checks that it
 * refuses broken ones with a reason. Surfaces of random noise are encoded in memory, and the
 * resulting string goes to both decoders, so a difference can come from the decoding alone. The
 * second test repeats good and bad input on several threads at once.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/asset/ImageDecoder.h"

// The web's decoder (stb_image), built natively: its pixels against SDL_image's for the same
// bytes, the desktop's decoder.

namespace {

// Gives the encoded file, or an empty string when saving fails. The buffer has a fixed size of 1
// MiB, which an encoded image must fit.
std::string toBytes(SDL_Surface* surface, bool jpeg) {
    std::vector<char> buffer(1 << 20);
    SDL_RWops* memory = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int saved =
        jpeg ? IMG_SaveJPG_RW(surface, memory, 0, 95) : IMG_SavePNG_RW(surface, memory, 0);
    // The stream's position after saving is the length of the file. It has to be read before the
    // close, which frees the stream; the 0 passed to the save calls keeps it open until then.
    const Sint64 size = SDL_RWtell(memory);
    SDL_RWclose(memory);
    return saved == 0 ? std::string(buffer.data(), static_cast<std::size_t>(size)) : std::string();
}

// SDL_image's decoding of the same bytes, as RGBA rows.
std::vector<std::uint8_t> sdlPixels(const std::string& bytes, int& width, int& height) {
    // The stream reads straight from `bytes` without a copy; the final 1 has IMG_Load_RW close it.
    SDL_Surface* decoded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    width = rgba->w;
    height = rgba->h;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rgba->h; ++y) {
        // A surface's rows may be padded to its pitch, so each is copied by its width to match the
        // decoder's tight rows.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), row, row + 4 * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// The caller frees the surface.
SDL_Surface* noise(int width, int height, Uint32 format, std::mt19937& random) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    // In an indexed surface the random bytes are palette indices, so all 256 entries need a
    // colour.
    if (SDL_ISPIXELFORMAT_INDEXED(format)) {
        SDL_Color colours[256];
        for (SDL_Color& colour : colours) {
            colour = {static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                      static_cast<Uint8>(random()), 255};
        }
        SDL_SetPaletteColors(surface->format->palette, colours, 0, 256);
    }
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int i = 0; i < surface->pitch * height; ++i) {
        pixels[i] = static_cast<std::uint8_t>(random());
    }
    return surface;
}

TEST(ImageDecoderStbTest, PngPixelsAreSdlImagesExactlyAndJpegsClose) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Case {
        int width, height;
        Uint32 format;
        bool jpeg;
    };
    // The odd sizes reach row padding and partial blocks: 31 RGB24 pixels take 93 bytes, which SDL
    // pads to 96, and 33x21 is no multiple of a JPEG's 8x8 blocks.
    const Case cases[] = {{17, 9, SDL_PIXELFORMAT_RGBA32, false},
                          {1, 1, SDL_PIXELFORMAT_RGBA32, false},
                          {31, 5, SDL_PIXELFORMAT_RGB24, false},
                          {12, 12, SDL_PIXELFORMAT_INDEX8, false},
                          {33, 21, SDL_PIXELFORMAT_RGB24, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " jpeg " << c.jpeg);
        SDL_Surface* source = noise(c.width, c.height, c.format, random);
        const std::string bytes = toBytes(source, c.jpeg);
        SDL_FreeSurface(source);
        ASSERT_FALSE(bytes.empty()) << IMG_GetError();
        int width = 0;
        int height = 0;
        const std::vector<std::uint8_t> expected = sdlPixels(bytes, width, height);
        std::string error;
        const std::optional<engine::RgbaImage> image = engine::decodeImage(bytes, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(image->height, height);
        // Fatal, because the loop below indexes both vectors by the same count.
        ASSERT_EQ(image->pixels.size(), expected.size());
        int worst = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The bytes are promoted to int before the subtraction, so a negative difference does
            // not wrap.
            worst = std::max(worst, std::abs(image->pixels[i] - expected[i]));
        }
        // Two JPEG decoders may round their colour conversion differently.
        EXPECT_LE(worst, c.jpeg ? 8 : 0);
    }
}

TEST(ImageDecoderStbTest, BrokenBytesGiveAReasonOnEveryThread) {
    std::mt19937 random(11);
    SDL_Surface* source = noise(8, 8, SDL_PIXELFORMAT_RGBA32, random);
    const std::string png = toBytes(source, false);
    SDL_FreeSurface(source);
    // Nothing at all, plain text, a PNG cut off after its header, and a signature with the bare
    // start of a header chunk. The last holds zero bytes, so its length of 16 is given.
    const std::string broken[] = {"", "this is not an image", png.substr(0, 40),
                                  std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)};
    // Decoding runs on a worker too: each thread keeps its own reason.
    std::vector<std::thread> threads;
    // The threads share the inputs by reference, which is why they are joined before the test
    // returns.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 50; ++round) {
                for (const std::string& bytes : broken) {
                    std::string error;
                    EXPECT_FALSE(engine::decodeImage(bytes, error));
                    EXPECT_FALSE(error.empty());
                }
                // A good image after four refusals shows that a failure leaves nothing behind on
                // its thread.
                std::string error;
                EXPECT_TRUE(engine::decodeImage(png, error));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace
