#pragma once

// What every sprite benchmark draws, whichever library draws it: N sprites of 32 px from one
// 256 px sheet of round, shaded, soft-edged frames, bouncing in the 480 x 800 design area and
// turning when asked.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace spriteflight {

constexpr int kSheetSide = 256;
constexpr int kFrameSide = 32;
constexpr int kFramesPerRow = kSheetSide / kFrameSide;
constexpr float kPi = 3.14159265f;

// The sheet as rows of RGBA bytes, top row first.
inline std::vector<std::uint8_t> sheetPixels() {
    std::vector<std::uint8_t> rgba(std::size_t{kSheetSide} * kSheetSide * 4);
    for (int y = 0; y < kSheetSide; ++y) {
        for (int x = 0; x < kSheetSide; ++x) {
            const float dx = static_cast<float>(x % kFrameSide) - 15.5f;
            const float dy = static_cast<float>(y % kFrameSide) - 15.5f;
            const float edge = 15.0f - std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSheetSide + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(128 + dx * 4);
            p[3] = static_cast<std::uint8_t>(std::clamp(edge, 0.0f, 1.0f) * 255);
        }
    }
    return rgba;
}

// Sprite i's frame on the sheet, in texels.
inline engine::Rect frameRect(int i) {
    const int frame = i % (kFramesPerRow * kFramesPerRow);
    const int column = frame % kFramesPerRow;
    const int row = frame / kFramesPerRow;
    return {static_cast<float>(column * kFrameSide), static_cast<float>(row * kFrameSide),
            kFrameSide, kFrameSide};
}

// The same flight for every loop: bouncing in the design area, turning when asked.
struct Flock {
    Flock(int count, bool turns) : turning(turns) {
        for (int i = 0; i < count; ++i) {
            position.push_back(
                {static_cast<float>((i * 37) % 480), static_cast<float>((i * 91) % 800)});
            velocity.push_back({1.0f + static_cast<float>(i % 7) * 0.5f,
                                -1.5f + static_cast<float>(i % 5) * 0.75f});
            angle.push_back(turning ? static_cast<float>(i % 360) : 0.0f);
        }
    }
    void advance() {
        for (std::size_t i = 0; i < position.size(); ++i) {
            engine::Vec2& p = position[i];
            p += velocity[i];
            if (p.x < 0 || p.x > 480) {
                velocity[i].x = -velocity[i].x;
            }
            if (p.y < 0 || p.y > 800) {
                velocity[i].y = -velocity[i].y;
            }
            if (turning) {
                angle[i] += 3.0f;
            }
        }
    }

    bool turning;
    std::vector<engine::Vec2> position;
    std::vector<engine::Vec2> velocity;
    std::vector<float> angle;  // Degrees, clockwise.
};

// One corner of a sprite as a plain loop writes it: output pixels (y down) and texture
// coordinates (0..1).
struct Corner {
    float x, y, u, v;
};

// Sprite i's corners in the order top left, top right, bottom right, bottom left.
inline void corners(const Flock& flock, int i, Corner (&out)[4]) {
    const engine::Rect r = frameRect(i);
    const float u0 = r.minX() / kSheetSide, u1 = r.maxX() / kSheetSide;
    const float v0 = r.minY() / kSheetSide, v1 = r.maxY() / kSheetSide;
    const float half = kFrameSide / 2.0f;
    const float radians = flock.angle[static_cast<std::size_t>(i)] * kPi / 180.0f;
    const float c = std::cos(radians) * half, s = std::sin(radians) * half;
    // Screen y runs down; a clockwise turn on screen.
    const float x = flock.position[static_cast<std::size_t>(i)].x;
    const float y = 800.0f - flock.position[static_cast<std::size_t>(i)].y;
    out[0] = {x - c + s, y - s - c, u0, v0};
    out[1] = {x + c + s, y + s - c, u1, v0};
    out[2] = {x + c - s, y + s + c, u1, v1};
    out[3] = {x - c - s, y - s + c, u0, v1};
}

}  // namespace spriteflight
