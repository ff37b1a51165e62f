#pragma once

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

    void retain();                 // One more owner.
    void release();                // One owner fewer; the object dies with the last.
    Ref* autorelease();            // Release at the end of the current frame.
    [[nodiscard]] unsigned referenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned referenceCount_ = 1;
};

// Runs `init(args...)` on a fresh T and hands it to the autorelease pool, or returns null when
// init fails. The common shape of every `create` factory.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
