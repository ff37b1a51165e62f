#pragma once

namespace engine {

// The factory shape for nodes whose initialiser takes arguments: a fresh T, `init(T&)`, then the
// autorelease pool; null when init fails.
template <class T, class Init>
T* createWith(Init&& init) {
    T* object = new T();
    if (!init(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
