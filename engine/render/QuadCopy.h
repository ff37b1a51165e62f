#pragma once

#include <optional>

#include "engine/base/Geometry.h"

namespace engine {

// A quad that one copy of an upright texture region can draw, turned and mirrored: the
// arguments of a copy-with-rotation call. Output pixels, y down.
struct QuadCopy {
    int srcX = 0;  // Texels, top-left origin.
    int srcY = 0;
    int srcW = 0;
    int srcH = 0;
    Vec2 center;                  // Of the destination, which turns about it.
    Size size;                    // Of the destination before it turns.
    double angleDegrees = 0.0;    // Clockwise on screen.
    bool flipHorizontal = false;  // Mirrored before turning.

    // Neither turned nor mirrored.
    [[nodiscard]] bool upright() const { return angleDegrees == 0.0 && !flipHorizontal; }
    // Edges along the output's axes (turned by a multiple of a quarter, or not at all).
    [[nodiscard]] bool axisAligned() const;
};

// The copy that draws a quad whose corners (bottom left, bottom right, top left, top right, in
// output pixels) carry these texture coordinates, or nothing when the quad is not a rectangle
// showing an axis-aligned region of whole texels.
[[nodiscard]] std::optional<QuadCopy> quadAsCopy(const Vec2 (&positions)[4],
                                                 const Vec2 (&texCoords)[4], int textureWide,
                                                 int textureHigh);

}  // namespace engine
