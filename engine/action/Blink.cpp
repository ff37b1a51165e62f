/*
 * Switches a node's visibility by where t falls within equal slices, one per blink, and puts the
 * first visibility back on stop.
 */
#include "engine/action/Blink.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/TimeTolerance.h"
#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
    return createWith<Blink>([&](Blink& action) {
        action.initWithDuration(duration);
        // At least one blink, because update divides by this number.
        action.times_ = std::max(times, 1u);
        return true;
    });
}

Blink* Blink::clone() const {
    return create(duration(), times_);
}

Blink* Blink::reverse() const {
    return clone();
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (Node* node = target()) {
        // Hidden in the first half of each blink; the tolerance settles the steps that land
        // exactly on a half.
        const float slice = 1.0f / static_cast<float>(times_);
        const float tolerance = duration() > 0.0f ? kTimeTolerance / duration() : 0.0f;
        // Two blinks give slices of 0.5: t = 0.3 is past 0.25 and shows the node, t = 0.6 leaves
        // 0.1 and hides it. At t = 1 it is hidden again, so the final visibility depends on stop.
        node->setVisible(std::fmod(t + tolerance, slice) >= slice * 0.5f);
    }
}

void Blink::stop() {
    if (Node* node = target()) {
        node->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

}  // namespace engine
