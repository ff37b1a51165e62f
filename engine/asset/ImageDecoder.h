#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An image as tightly packed RGBA rows (4 bytes a pixel, no padding), top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // A copy of RGBA rows that lie `pitchBytes` apart.
    static RgbaImage fromRows(int width, int height, const std::uint8_t* rows, int pitchBytes) {
        RgbaImage image{width, height, {}};
        const std::size_t rowBytes = std::size_t{4} * static_cast<std::size_t>(width);
        image.pixels.resize(rowBytes * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                        rows + static_cast<std::ptrdiff_t>(y) * pitchBytes, rowBytes);
        }
        return image;
    }
};

// Decodes a PNG or JPEG held in memory. A pure function, safe on any thread, so decoding can run
// apart from the upload. Nothing, with the decoder's reason in `error`, when the bytes are not an
// image it reads. SDL_image on the desktop, stb_image on the web.
std::optional<RgbaImage> decodeImage(const std::string& bytes, std::string& error);

}  // namespace engine
