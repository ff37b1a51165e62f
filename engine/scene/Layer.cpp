/*
 * Builds a node and gives it the runtime's design size once, when it is initialised.
 */
#include "engine/scene/Layer.h"

#include "engine/runtime/Runtime.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Runtime::instance().designSize());
    return true;
}

}  // namespace engine
