#include "bench/game/battle/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> counted{0};
}  // namespace

namespace allocationcounter {

void start() {
    counted = 0;
    counting = true;
}

long stop() {
    counting = false;
    return counted;
}

}  // namespace allocationcounter

// The program's allocation functions, replaced to count. Kept apart from their callers so that
// the compiler never pairs an inlined new with this free.
void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        counted.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
