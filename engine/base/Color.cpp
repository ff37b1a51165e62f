/*
 * Converts float colours to bytes, limiting each component to 0 to 1 and rounding: 0.5 gives
 * 127.5, stored as 128.
 */
#include "engine/base/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t toByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color4B Color4F::toColor4B() const {
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

}  // namespace engine
