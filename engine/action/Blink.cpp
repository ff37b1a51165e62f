#include "engine/action/Blink.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    action->times_ = std::max(times, 1u);
    action->autorelease();
    return action;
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
        const float slice = 1.0f / static_cast<float>(times_);
        node->setVisible(std::fmod(t, slice) > slice * 0.5f);
    }
}

void Blink::stop() {
    if (Node* node = target()) {
        node->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

}  // namespace engine
