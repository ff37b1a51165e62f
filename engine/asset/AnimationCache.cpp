/*
 * Keeps named animations in one shared map that is created on first use, holding a reference to
 * each until it is replaced or removed.
 */
#include "engine/asset/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null is ignored and leaves an existing entry of that name in place.
    if (animation != nullptr) {
        animations_[name] = animation;
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    const auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAll() {
    animations_.clear();
}

}  // namespace engine
