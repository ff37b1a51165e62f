/*
 * Blends a node's opacity in a straight line from its value at the start to a fixed end value;
 * FadeIn and FadeOut only preset that end to 255 or 0.
 */
#include "engine/action/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createWith<FadeTo>([&](FadeTo& action) {
        action.initWithDuration(duration);
        action.endOpacity_ = opacity;
        return true;
    });
}

FadeTo* FadeTo::clone() const {
    return create(duration(), endOpacity_);
}

FadeTo* FadeTo::reverse() const {
    return nullptr;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read on each start, so a second run in a Repeat begins at the end value and changes nothing
    // unless something else altered the opacity.
    startOpacity_ = target->opacity();
}

void FadeTo::update(float t) {
    if (Node* node = target()) {
        // Worked out in float because the difference may be negative: from 200 to 50, t = 0.5
        // gives 125. With t in 0..1 the result stays between the two ends and fits a byte.
        const float value =
            static_cast<float>(startOpacity_) +
            (static_cast<float>(endOpacity_) - static_cast<float>(startOpacity_)) * t;
        node->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
    }
}

FadeIn* FadeIn::create(float duration) {
    return createWith<FadeIn>([&](FadeIn& action) {
        action.initWithDuration(duration);
        action.setEndOpacity(255);
        return true;
    });
}

FadeIn* FadeIn::clone() const {
    return create(duration());
}

// Fades to 0, not to the opacity the target had before the fade-in.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration());
}

FadeOut* FadeOut::create(float duration) {
    return createWith<FadeOut>([&](FadeOut& action) {
        action.initWithDuration(duration);
        action.setEndOpacity(0);
        return true;
    });
}

FadeOut* FadeOut::clone() const {
    return create(duration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration());
}

}  // namespace engine
