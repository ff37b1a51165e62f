#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/asset/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Animations by name. An animate action keeps its animation alive after removal.
class AnimationCache {
public:
    static AnimationCache& instance();

    // Replaces any animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    [[nodiscard]] Animation* animationByName(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();
    [[nodiscard]] std::size_t size() const { return animations_.size(); }

private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
