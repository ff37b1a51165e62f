/*
 * Collects objects in one list and releases them from a second, so releases may add more while a
 * batch is being walked.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        // Iterating objects_ directly would break when a destructor calls add() and the vector
        // reallocates.
        draining_.swap(objects_);
        for (Ref* object : draining_) {
            object->release();
        }
        draining_.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
