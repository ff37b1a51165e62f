/*
 * Turns elapsed time into a frame index and puts that frame on the target sprite. The start
 * remembers the sprite's current frame, update changes the frame only when the index does, and
 * stop gives the old frame back if the animation asks for it.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/TimeTolerance.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) {
        log(LogLevel::Warning, "Action", "Animate of a null animation");
        return nullptr;
    }
    return createWith<Animate>([&](Animate& action) {
        action.animation_ = animation;
        // The duration is read once, here, while update asks the animation for its frames, delay
        // and loops each time. Changing those during a run would put the two out of step.
        action.initWithDuration(animation->duration());
        return true;
    });
}

Animate* Animate::clone() const {
    return create(animation_.get());
}

// The copy keeps the delay, loops and restore setting, and the original animation is left as it
// is.
Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->frames().rbegin(); it != animation_->frames().rend(); ++it) {
        frames.push_back(it->get());
    }
    Animation* reversed =
        Animation::create(frames, animation_->delayPerUnit(), animation_->loops());
    if (reversed == nullptr) {
        return nullptr;
    }
    reversed->setRestoreOriginalFrame(animation_->restoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite != nullptr ? sprite->displayFrame() : nullptr;
    shownAny_ = false;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target());
    const auto& frames = animation_->frames();
    if (sprite == nullptr || frames.empty()) {
        return;
    }
    // Counts the frames over all loops, with zero loops taken as one. Four frames in two loops
    // make 8 shows; with a delay of 0.1 s and a duration of 0.8 s, t = 0.5 gives show 4, which is
    // index 0 again, the start of the second loop.
    const std::size_t shows = frames.size() * std::max(animation_->loops(), 1u);
    std::size_t show = shows - 1;
    const float delay = animation_->delayPerUnit();
    // At the end, or without a delay, the last show stays chosen, which also avoids dividing by
    // zero.
    if (t < 1.0f && delay > 0.0f) {
        const float step = (t * duration() + kTimeTolerance) / delay;
        // A duration past a float's range never leaves the first frame (its time is 0 × ∞);
        // a vanishing delay shows the last. Either way no float too large for an index is cast.
        if (std::isnan(step)) {
            show = 0;
        } else if (step < static_cast<float>(shows - 1)) {
            show = static_cast<std::size_t>(step);
        }
    }
    const std::size_t index = show % frames.size();
    // The flag forces the first frame of a run out, since shownIndex_ may still hold the index
    // from an earlier run.
    if (!shownAny_ || index != shownIndex_) {
        sprite->setSpriteFrame(frames[index].get());
        shownIndex_ = index;
        shownAny_ = true;
    }
}

void Animate::stop() {
    // Comes before the base class's stop because it still needs the target and the remembered
    // frame.
    if (animation_->restoreOriginalFrame()) {
        if (auto* sprite = dynamic_cast<Sprite*>(target())) {
            sprite->setSpriteFrame(originalFrame_.get());
        }
    }
    originalFrame_.reset();
    ActionInterval::stop();
}

}  // namespace engine
