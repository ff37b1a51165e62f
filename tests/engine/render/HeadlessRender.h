/*
 * Carries pixels between test code and the engine in both directions: a per-pixel function becomes
 * a texture or a PNG, and a drawn frame comes back as plain RGBA bytes. A test builds textures,
 * fills a render queue with quads made and turned here, draws and captures it, then compares
 * single pixels within a tolerance. Design coordinates run upward while image rows and v run
 * downward, so the quad helpers do the flipping. A load or capture that fails yields an image of
 * width 0, which callers check before reading pixels.
 */
#pragma once

// Helpers for tests that draw with the headless backend and look at the pixels.

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/render_sdl/SdlRenderBackend.h"
#include "tests/support/LogCapture.h"

namespace enginetest {

struct Image {
    int wide = 0;
    int high = 0;
    std::vector<std::uint8_t> rgba;

    // Row 0 is the top. The caller keeps x and y inside the image. With wide 480, pixel (2, 1)
    // starts at byte (480 + 2) * 4 = 1928.
    [[nodiscard]] engine::Color4B at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * wide + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

inline Image loadPng(const std::string& path) {
    Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return image;
    }
    // RGBA32 means the bytes lie in memory as r, g, b, a on either endianness, which is the order
    // at() reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    image.wide = rgba->w;
    image.high = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because the pitch may include padding after the pixels.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        image.rgba.insert(image.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

inline bool writePng(const std::string& path, int wide, int high,
                     const std::function<engine::Color4B(int, int)>& pixel) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, wide, high, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < high; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < wide; ++x) {
            const engine::Color4B c = pixel(x, y);
            row[x * 4] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// Draws one frame and reads it back through a PNG, the way a capture is looked at.
inline Image drawAndCapture(engine::SdlRenderBackend& backend, const engine::RenderQueue& queue,
                            const TempFolder& folder) {
    backend.drawFrame(queue);
    const std::string path = folder.file("frame.png");
    // Reads the file at once, so the next capture may overwrite the same name.
    return backend.captureFrame(path) ? loadPng(path) : Image{};
}

// Takes over the one reference a backend hands out with a new texture.
inline engine::RefPtr<engine::Texture> adopt(engine::Texture* texture) {
    // The pointer takes its own reference before the creation reference is dropped; the other
    // order could destroy the texture.
    engine::RefPtr<engine::Texture> held(texture);
    if (texture != nullptr) {
        texture->release();
    }
    return held;
}

inline engine::RefPtr<engine::Texture> makeTexture(
    engine::RenderBackend& backend, int wide, int high,
    const std::function<engine::Color4B(int, int)>& pixel) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            const engine::Color4B c = pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    // Rows are packed without padding, hence a pitch of wide * 4. A null result passes through as
    // an empty pointer.
    return adopt(backend.createTexture(wide, high, rgba.data(), wide * 4));
}

// A quad over a design rectangle showing the texture region `uv` (0..1, v down) upright.
inline engine::Quad rectQuad(const engine::Rect& design, const engine::Rect& uv = {0, 0, 1, 1},
                             engine::Color4B color = {}) {
    const float u0 = uv.minX(), u1 = uv.maxX(), v0 = uv.minY(), v1 = uv.maxY();
    // Bottom corners take the larger v: with the default uv, bottomLeft gets (0, 1) and topLeft
    // (0, 0).
    return {{{design.minX(), design.minY()}, {u0, v1}, color},
            {{design.maxX(), design.minY()}, {u1, v1}, color},
            {{design.minX(), design.maxY()}, {u0, v0}, color},
            {{design.maxX(), design.maxY()}, {u1, v0}, color}};
}

// `quad` turned clockwise on screen about `center` (design points).
inline engine::Quad turned(engine::Quad quad, engine::Vec2 center, float degreesClockwise) {
    // Positive angles turn counterclockwise where y runs up, hence the minus. At 90, a corner 10
    // right of the center lands 10 below it.
    const float radians = -degreesClockwise * 3.14159265f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (engine::Vertex* v : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
        const engine::Vec2 d = v->position - center;
        v->position = {center.x + d.x * c - d.y * s, center.y + d.x * s + d.y * c};
    }
    return quad;
}

// Largest difference of one colour channel; alpha is ignored.
inline int colorDistance(engine::Color4B a, engine::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace enginetest
