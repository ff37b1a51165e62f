#pragma once

#include <memory>

namespace engine {

// Intrusive reference count shared by every engine object.
//
// A new object starts with one reference, owned by whoever called `new`. Factories hand that
// reference to the autorelease pool (`autorelease()`), which drops it when the frame ends; a
// parent node, a cache or a RefVector keeps the object alive by retaining it meanwhile.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();       // One more owner.
    void release();      // One owner fewer; the object dies with the last.
    Ref* autorelease();  // Release at the end of the current frame.
    [[nodiscard]] unsigned referenceCount() const { return referenceCount_; }

    // Shared slot that holds this object until it dies, then null; what WeakPtr watches.
    [[nodiscard]] std::shared_ptr<Ref*> weakAnchor() const;

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned referenceCount_ = 1;
    mutable std::shared_ptr<Ref*> weakAnchor_;
};

// Points at a Ref without keeping it alive; reads null once the object has died.
// Main thread only, like every Ref.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    explicit WeakPtr(const T* object) : anchor_(object ? object->weakAnchor() : nullptr) {}

    [[nodiscard]] T* get() const {
        return anchor_ && *anchor_ ? static_cast<T*>(*anchor_) : nullptr;
    }
    [[nodiscard]] bool expired() const { return get() == nullptr; }

private:
    std::shared_ptr<Ref*> anchor_;
};

// The shape of every `create` factory: a fresh T, `init(T&)`, then the autorelease pool; null
// when init fails.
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

// createWith for the usual case, an `init(args...)` member.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return createWith<T>([&](T& object) { return object.init(static_cast<Args&&>(args)...); });
}

}  // namespace engine
