#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// An ordered list that holds a reference to each member. Indices stay valid while members are
// appended, so a walk by index over the size taken at its start is safe against additions.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector&) = delete;
    RefVector& operator=(const RefVector&) = delete;
    ~RefVector() { clear(); }

    void pushBack(T* object) {
        object->retain();
        objects_.push_back(object);
    }
    void erase(std::size_t index) {
        T* object = objects_[index];
        objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // Removes the first occurrence; returns whether there was one.
    bool eraseObject(const T* object) {
        auto it = std::find(objects_.begin(), objects_.end(), object);
        if (it == objects_.end()) {
            return false;
        }
        T* member = *it;
        objects_.erase(it);
        member->release();
        return true;
    }
    // Releases from a detached copy, since a member's death may touch the list; the storage
    // comes back afterwards, as a cleared list is usually filled again.
    void clear() {
        std::vector<T*> members;
        members.swap(objects_);
        for (T* object : members) {
            object->release();
        }
        if (objects_.empty()) {
            members.clear();
            objects_.swap(members);
        }
    }

    [[nodiscard]] std::size_t size() const { return objects_.size(); }
    [[nodiscard]] bool empty() const { return objects_.empty(); }
    [[nodiscard]] T* at(std::size_t index) const { return objects_[index]; }
    [[nodiscard]] bool contains(const T* object) const {
        return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
    }
    void reserve(std::size_t capacity) { objects_.reserve(capacity); }
    [[nodiscard]] std::size_t capacity() const { return objects_.capacity(); }

    typename std::vector<T*>::const_iterator begin() const { return objects_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return objects_.end(); }

private:
    std::vector<T*> objects_;
};

}  // namespace engine
