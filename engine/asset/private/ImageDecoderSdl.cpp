#include <SDL_image.h>

#include <mutex>

#include "engine/asset/ImageDecoder.h"

namespace engine {

std::optional<RgbaImage> decodeImage(const std::string& bytes, std::string& error) {
    // IMG_Init keeps unguarded counts; the loaders call it on every decode unless it has run.
    static std::once_flag started;
    std::call_once(started, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    if (decoded == nullptr) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // Most PNGs decode to RGBA already: converting them would only copy every pixel once more.
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
    }
    if (rgba == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    RgbaImage image = RgbaImage::fromRows(
        rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
