#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen: a node of the design size at the origin, run by the director.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    ~Scene() override = default;
};

}  // namespace engine
