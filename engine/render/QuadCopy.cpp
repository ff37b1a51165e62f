#include "engine/render/QuadCopy.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kTexCoordTolerance = 1e-5f;
constexpr float kTexelTolerance = 1e-2f;
// Turns smaller than this are drawn upright: a copy cannot tell them apart.
constexpr double kUprightDegrees = 1e-3;

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// A texel edge from a texture coordinate, when it lies on one.
std::optional<int> texelEdge(float coordinate, int texels) {
    const float edge = coordinate * static_cast<float>(texels);
    const float rounded = std::round(edge);
    if (!near(edge, rounded, kTexelTolerance)) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

// The texels between texture coordinates, when they fall on whole texels.
std::optional<QuadCopy> withSource(QuadCopy copy, float uMin, float uMax, float vMin, float vMax,
                                   int textureWide, int textureHigh) {
    const auto left = texelEdge(uMin, textureWide);
    const auto top = texelEdge(vMin, textureHigh);
    const auto right = texelEdge(uMax, textureWide);
    const auto bottom = texelEdge(vMax, textureHigh);
    if (!left || !top || !right || !bottom || *right <= *left || *bottom <= *top) {
        return std::nullopt;
    }
    copy.srcX = *left;
    copy.srcY = *top;
    copy.srcW = *right - *left;
    copy.srcH = *bottom - *top;
    return copy;
}

// Most sprites are upright: corners and texture coordinates already line up exactly.
std::optional<QuadCopy> uprightCopy(const Vec2 (&positions)[4], const Vec2 (&texCoords)[4],
                                    int textureWide, int textureHigh) {
    const Vec2& bottomLeft = positions[0];
    const Vec2& topRight = positions[3];
    QuadCopy copy;
    copy.center = (bottomLeft + topRight) * 0.5f;
    copy.size = {topRight.x - bottomLeft.x, bottomLeft.y - topRight.y};
    return withSource(copy, texCoords[0].x, texCoords[3].x, texCoords[3].y, texCoords[0].y,
                      textureWide, textureHigh);
}

bool isUpright(const Vec2 (&p)[4], const Vec2 (&uv)[4]) {
    // Output y runs down: the bottom corners have the larger y, as have their texels.
    return p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[2].x && p[1].x == p[3].x &&
           p[0].x < p[1].x && p[2].y < p[0].y && uv[0].x == uv[2].x && uv[1].x == uv[3].x &&
           uv[0].y == uv[1].y && uv[2].y == uv[3].y && uv[0].x < uv[1].x && uv[2].y < uv[0].y;
}

}  // namespace

bool QuadCopy::axisAligned() const {
    const double quarters = angleDegrees / 90.0;
    return std::fabs(quarters - std::round(quarters)) * 90.0 < kUprightDegrees;
}

std::optional<QuadCopy> quadAsCopy(const Vec2 (&positions)[4], const Vec2 (&texCoords)[4],
                                   int textureWide, int textureHigh) {
    if (isUpright(positions, texCoords)) {
        return uprightCopy(positions, texCoords, textureWide, textureHigh);
    }
    const Rect region = boundingRect(texCoords);
    const float uMin = region.minX(), uMax = region.maxX();
    const float vMin = region.minY(), vMax = region.maxY();
    // Each corner must sit on a different corner of the texture region: index by (u, v).
    int cornerAt[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        const Vec2& uv = texCoords[i];
        const bool right = near(uv.x, uMax, kTexCoordTolerance);
        const bool bottom = near(uv.y, vMax, kTexCoordTolerance);
        if ((!right && !near(uv.x, uMin, kTexCoordTolerance)) ||
            (!bottom && !near(uv.y, vMin, kTexCoordTolerance))) {
            return std::nullopt;
        }
        const int slot = (bottom ? 2 : 0) + (right ? 1 : 0);
        if (cornerAt[slot] != -1) {
            return std::nullopt;
        }
        cornerAt[slot] = i;
    }
    std::optional<QuadCopy> copy =
        withSource(QuadCopy{}, uMin, uMax, vMin, vMax, textureWide, textureHigh);
    if (!copy) {
        return std::nullopt;
    }

    // The region's top-left corner and the screen directions of its x and y axes.
    const Vec2 origin = positions[cornerAt[0]];
    const Vec2 alongX = positions[cornerAt[1]] - origin;
    const Vec2 alongY = positions[cornerAt[2]] - origin;
    const float wide = alongX.length();
    const float high = alongY.length();
    if (wide <= 0.0f || high <= 0.0f) {
        return std::nullopt;
    }
    const float tolerance = 0.05f + 1e-4f * (wide + high);
    const Vec2 far = origin + alongX + alongY;
    if (std::fabs(alongX.dot(alongY)) > 1e-3f * wide * high ||
        !near(positions[cornerAt[3]].x, far.x, tolerance) ||
        !near(positions[cornerAt[3]].y, far.y, tolerance)) {
        return std::nullopt;
    }

    copy->center = origin + (alongX + alongY) * 0.5f;
    copy->size = {wide, high};
    // On screen (y down) an unmirrored region keeps x to y a clockwise quarter turn.
    copy->flipHorizontal = alongX.x * alongY.y - alongX.y * alongY.x < 0.0f;
    const Vec2 unflippedX = copy->flipHorizontal ? -alongX : alongX;
    double angle = std::atan2(unflippedX.y, unflippedX.x) * 180.0 / kPi;
    if (std::fabs(angle) < kUprightDegrees) {
        angle = 0.0;
    }
    copy->angleDegrees = angle;
    return copy;
}

}  // namespace engine
