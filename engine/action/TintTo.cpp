/*
 * Blends a node's colour from the one it has at the start to an end colour, computing the three
 * channels separately. startWithTarget must run before update, because it records the start
 * colour.
 */
#include "engine/action/TintTo.h"

#include <cmath>
#include <cstdint>

#include "engine/scene/Node.h"

namespace engine {

namespace {
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    const float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Rounds to the nearest value where a plain cast would cut off the fraction: from 0 to 255 at
    // t = 0.5 the result is 128, not 127.
    return static_cast<std::uint8_t>(std::lround(value));
}
}  // namespace

TintTo* TintTo::create(float duration, Color3B color) {
    return createWith<TintTo>([&](TintTo& action) {
        action.initWithDuration(duration);
        action.endColor_ = color;
        return true;
    });
}

TintTo* TintTo::clone() const {
    return create(duration(), endColor_);
}

TintTo* TintTo::reverse() const {
    return nullptr;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startColor_ = target->color();
}

void TintTo::update(float t) {
    if (Node* node = target()) {
        node->setColor({mix(startColor_.r, endColor_.r, t), mix(startColor_.g, endColor_.g, t),
                        mix(startColor_.b, endColor_.b, t)});
    }
}

}  // namespace engine
