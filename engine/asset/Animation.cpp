#include "engine/asset/Animation.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
    auto* animation = new Animation();
    // A frame that could not be found is skipped rather than shown as nothing.
    for (SpriteFrame* frame : frames) {
        if (frame != nullptr) {
            animation->frames_.emplace_back(frame);
        }
    }
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    animation->autorelease();
    return animation;
}

float Animation::duration() const {
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

}  // namespace engine
