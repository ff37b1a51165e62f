#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// A point or a vector in points, y up.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Vec2& operator+=(Vec2 other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vec2& operator-=(Vec2 other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr bool operator==(Vec2 other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(Vec2 other) const { return !(*this == other); }

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] float distance(Vec2 other) const { return (*this - other).length(); }
    [[nodiscard]] constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr bool operator==(Size other) const {
        return width == other.width && height == other.height;
    }
    constexpr bool operator!=(Size other) const { return !(*this == other); }
};

// An axis-aligned rectangle: origin at its lower left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y), size(width, height) {}
    constexpr Rect(Vec2 lowerLeft, Size extent) : origin(lowerLeft), size(extent) {}

    // The rectangle of `extent` whose middle is `centre` (the hit box of a centred sprite).
    [[nodiscard]] static constexpr Rect centredOn(Vec2 centre, Size extent) {
        return {centre.x - extent.width / 2.0f, centre.y - extent.height / 2.0f, extent.width,
                extent.height};
    }

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float midX() const { return origin.x + size.width * 0.5f; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float midY() const { return origin.y + size.height * 0.5f; }

    [[nodiscard]] constexpr bool containsPoint(Vec2 point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    // The overlap test of collisions: the interiors must share area, so rectangles that only
    // touch do not overlap and an empty rectangle overlaps nothing.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& other) const {
        return size.width > 0 && size.height > 0 && other.size.width > 0 && other.size.height > 0 &&
               minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY() &&
               other.minY() < maxY();
    }
    constexpr bool operator==(const Rect& other) const {
        return origin == other.origin && size == other.size;
    }
};

// The smallest rectangle holding the four corners of a quad, however it is turned.
[[nodiscard]] inline Rect boundingRect(const Vec2 (&corners)[4]) {
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low, Size(high.x - low.x, high.y - low.y)};
}

}  // namespace engine
