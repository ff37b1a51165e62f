#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// A 2-D affine map: (x, y) -> (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Counter-clockwise for positive radians, as in y-up space.
    static AffineTransform rotation(float radians);

    [[nodiscard]] Vec2 apply(Vec2 point) const;
    // This map followed by `then`.
    [[nodiscard]] AffineTransform followedBy(const AffineTransform& then) const;
    [[nodiscard]] AffineTransform inverted() const;
    // True when the map keeps right angles and has no mirror (a rotation and a uniform scale).
    [[nodiscard]] bool isSimilarity(float tolerance = 1e-4f) const;
};

}  // namespace engine
