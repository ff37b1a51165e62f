/*
 * Plain colour values that default to opaque white, with byte channels compared exactly and a
 * float form that converts to bytes through toColor4B.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(Color3B other) const {
        return r == other.r && g == other.g && b == other.b;
    }
    constexpr bool operator!=(Color3B other) const { return !(*this == other); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // Alpha counts too: two colours with equal red, green and blue but different alpha are
    // unequal.
    constexpr bool operator==(Color4B other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

// Components from 0 to 1.
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    [[nodiscard]] Color4B toColor4B() const;
};

}  // namespace engine
