/*
 * Builds, combines and inverts 2-D affine maps, each held as two columns (a, b) and (c, d) plus an
 * offset (tx, ty). Each operation returns a new map and leaves its operands unchanged.
 */
#include "engine/base/AffineTransform.h"

#include <cmath>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotation(float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    t.a = cosine;
    t.b = sine;
    t.c = -sine;
    t.d = cosine;
    return t;
}

Vec2 AffineTransform::apply(Vec2 point) const {
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

// Order matters: moving by 10 and then scaling by 2 gives tx = 2 · 10 = 20, while scaling first
// leaves tx at 10.
AffineTransform AffineTransform::followedBy(const AffineTransform& then) const {
    AffineTransform r;
    r.a = then.a * a + then.c * b;
    r.b = then.b * a + then.d * b;
    r.c = then.a * c + then.c * d;
    r.d = then.b * c + then.d * d;
    r.tx = then.a * tx + then.c * ty + then.tx;
    r.ty = then.b * tx + then.d * ty + then.ty;
    return r;
}

AffineTransform AffineTransform::inverted() const {
    const float determinant = a * d - b * c;
    if (determinant == 0.0f) {
        // Such a map flattens the plane and has no inverse, so callers get the identity instead.
        return identity();
    }
    const float inverse = 1.0f / determinant;
    AffineTransform r;
    r.a = d * inverse;
    r.b = -b * inverse;
    r.c = -c * inverse;
    r.d = a * inverse;
    // Carries the offset back through the inverse: scale 2 with tx 10 has determinant 4, giving
    // -20 · 0.25 = -5.
    r.tx = (c * ty - d * tx) * inverse;
    r.ty = (b * tx - a * ty) * inverse;
    return r;
}

bool AffineTransform::isSimilarity(float tolerance) const {
    // Columns (a, b) and (c, d) must be perpendicular, of equal length, and turn the same way.
    const float dotProduct = a * c + b * d;
    const float lengthA = a * a + b * b;
    const float lengthC = c * c + d * d;
    // Makes the tolerance relative to the squared length of the first column, with a floor above
    // zero.
    const float scale = std::fmax(lengthA, 1e-12f);
    return std::fabs(dotProduct) <= tolerance * scale &&
           std::fabs(lengthA - lengthC) <= tolerance * scale && (a * d - b * c) > 0.0f;
}

}  // namespace engine
