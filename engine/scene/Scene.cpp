/*
 * Sets up a root node whose content size is the runtime's design size when init runs.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/Runtime.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Runtime::instance().designSize());
    return true;
}

}  // namespace engine
