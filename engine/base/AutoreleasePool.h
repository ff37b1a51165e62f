#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references that factories hand over, and drops them all when the director ends a
// frame. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every object added so far. Objects added by destructors during the drain are
    // released in the same call, so the pool is empty afterwards.
    void drain();
    [[nodiscard]] bool contains(const Ref* object) const;
    [[nodiscard]] std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;

    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
