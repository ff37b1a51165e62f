/*
 * Places a node at its start position plus the share t of a distance, correcting the start for
 * moves made by others. MoveTo works out that distance when it starts.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return createWith<MoveBy>([&](MoveBy& action) {
        action.initWithDuration(duration);
        action.delta_ = delta;
        return true;
    });
}

MoveBy* MoveBy::clone() const {
    return create(duration(), delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration(), -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->position();
    // Both positions begin equal, so the first update sees only moves made after the start.
    previousPosition_ = startPosition_;
}

void MoveBy::update(float t) {
    Node* node = target();
    if (node == nullptr) {
        return;
    }
    // Whatever moved the node since the last update moves the path along with it.
    startPosition_ += node->position() - previousPosition_;
    // With a distance of 100, t = 0.2 puts the node at 20. If something else moves it to 25, the
    // start becomes 5 and t = 0.4 gives 45.
    const Vec2 next = startPosition_ + delta_ * t;
    node->setPosition(next);
    previousPosition_ = next;
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return createWith<MoveTo>([&](MoveTo& action) {
        action.initWithDuration(duration);
        action.endPosition_ = position;
        return true;
    });
}

MoveTo* MoveTo::clone() const {
    return create(duration(), endPosition_);
}

MoveBy* MoveTo::reverse() const {
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Computed anew on each start, so a node already there gets a zero distance. Moves made by
    // others during the run still shift where it ends.
    setDelta(endPosition_ - target->position());
}

}  // namespace engine
