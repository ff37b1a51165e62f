/*
 * Remembers where a finger started, where it was and where it is. moveTo shifts the current point
 * into the previous one, so delta covers just the latest move: from (10, 5) to (14, 5) it gives
 * (4, 0).
 */
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger, in design points (origin at the lower left, y up).
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    [[nodiscard]] int id() const { return id_; }
    [[nodiscard]] Vec2 location() const { return location_; }
    [[nodiscard]] Vec2 previousLocation() const { return previous_; }
    [[nodiscard]] Vec2 startLocation() const { return start_; }
    [[nodiscard]] Vec2 delta() const { return location_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
