#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen node of the design size, anchored at its lower left. Screens and panels are
// layers; they take touches through listeners and draw backdrops by overriding draw.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    ~Layer() override = default;
};

}  // namespace engine
