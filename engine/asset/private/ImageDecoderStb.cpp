/*
 * Decodes an image held in memory into RGBA pixels through stb_image, whose code is compiled into
 * this source with internal linkage. Input longer than INT_MAX is refused first, since stb takes
 * its length as an int. On failure stb's own reason becomes the error.
 */
#include <climits>
#include <cstring>

#include "engine/asset/ImageDecoder.h"

// Only the formats the assets use; stb keeps its failure reason per thread.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_THREAD_LOCAL thread_local
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {

std::optional<RgbaImage> decodeImage(const std::string& bytes, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "image too large";
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason != nullptr && *reason != '\0' ? reason : "not an image stb_image reads";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    // The last argument above asks for four channels whatever the source has, so 100 by 50 pixels
    // take 20000 bytes.
    image.pixels.assign(pixels, pixels + std::size_t{4} * static_cast<std::size_t>(width) *
                                             static_cast<std::size_t>(height));
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
