/*
 * Checks who keeps a reference-counted object alive: the autorelease pool, a RefPtr or a
 * RefVector, but not a WeakPtr. Objects come from createAutoreleased, the pool is drained by hand
 * to stand for the end of a frame, and a live counter or reference count shows what remains. The
 * pool and the counter are shared between tests, so each test has to leave no object behind.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace engine {
namespace {

// Counts how many of its kind are alive, and can make another one autoreleased from its
// destructor, to test a drain that grows while it runs.
class Tracked : public Ref {
public:
    static int alive;
    bool spawnOnDeath = false;
    bool init() { return true; }
    Tracked() { ++alive; }

protected:
    ~Tracked() override {
        --alive;
        if (spawnOnDeath) {
            // The new object has spawnOnDeath unset, so the chain stops after one extra object and
            // the drain can finish.
            createAutoreleased<Tracked>();
        }
    }
};
int Tracked::alive = 0;

class Failing : public Ref {
public:
    bool init() { return false; }
};

TEST(Ownership, PoolKeepsAFactoryObjectUntilTheFrameEnds) {
    Tracked* object = createAutoreleased<Tracked>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(AutoreleasePool::instance().contains(object));

    // From here two references exist, the pool's and this one; the drain drops the first and
    // leaves a count of 1.
    RefPtr<Tracked> held(object);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Tracked::alive, 1) << "a held reference survives the drain";
    EXPECT_EQ(object->referenceCount(), 1u);

    held.reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ownership, FailedInitGivesNullAndFreesTheObject) {
    EXPECT_EQ(createAutoreleased<Failing>(), nullptr);
    // The pool must not keep an entry for the failed object, or the next drain would release freed
    // memory.
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST(Ownership, DrainReleasesObjectsAutoreleasedDuringTheDrain) {
    createAutoreleased<Tracked>()->spawnOnDeath = true;
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST(Ownership, RefVectorHoldsMembersAndReleasesOnErase) {
    RefVector<Tracked> list;
    Tracked* first = createAutoreleased<Tracked>();
    Tracked* second = createAutoreleased<Tracked>();
    list.pushBack(first);
    list.pushBack(second);
    // After this the list is the sole holder, so erasing an object destroys it.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Tracked::alive, 2);

    EXPECT_TRUE(list.eraseObject(first));
    EXPECT_FALSE(list.contains(first));
    EXPECT_EQ(Tracked::alive, 1);
    // The later member moves down to fill the gap at index 0.
    EXPECT_EQ(list.at(0), second);

    list.reserve(64);
    list.clear();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_GE(list.capacity(), 64u) << "a cleared list keeps its room for the next round";
}

TEST(Ownership, RefPtrCopiesAndMovesKeepTheCountRight) {
    Tracked* object = createAutoreleased<Tracked>();
    RefPtr<Tracked> a(object);
    RefPtr<Tracked> b = a;
    // A move hands over b's reference without raising the count and leaves b empty.
    RefPtr<Tracked> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(object->referenceCount(), 3u);  // pool, a, c
    a = c;                                    // self-equal assignment keeps the count
    EXPECT_EQ(object->referenceCount(), 3u);
    AutoreleasePool::instance().drain();
    a.reset();
    c.reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ownership, WeakPtrReadsNullOnceTheObjectDies) {
    Tracked* object = createAutoreleased<Tracked>();
    WeakPtr<Tracked> weak(object);
    WeakPtr<Tracked> copy = weak;
    EXPECT_EQ(weak.get(), object);
    // Weak pointers add no reference, so the pool's was the last one and the object dies here.
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_TRUE(WeakPtr<Tracked>(nullptr).expired());
}

}  // namespace
}  // namespace engine
