#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An image as tightly packed RGBA rows (4 bytes a pixel, no padding), top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes a PNG or JPEG held in memory. A pure function, safe on any thread, so decoding can run
// apart from the upload. Nothing, with the decoder's reason in `error`, when the bytes are not an
// image it reads. SDL_image on the desktop, stb_image on the web.
std::optional<RgbaImage> decodeImage(const std::string& bytes, std::string& error);

}  // namespace engine
