/*
 * Counts owners, deletes the object when the last one lets go, and tells weak pointers of its
 * death through a shared slot.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
    if (weakAnchor_) {
        *weakAnchor_ = nullptr;
    }
}

std::shared_ptr<Ref*> Ref::weakAnchor() const {
    // Created on first request, so objects never watched weakly need no extra allocation.
    if (!weakAnchor_) {
        weakAnchor_ = std::make_shared<Ref*>(const_cast<Ref*>(this));
    }
    return weakAnchor_;
}

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of a dead object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a dead object");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
