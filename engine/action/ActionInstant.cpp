/*
 * Carries out actions that finish in a single step: step sets the done flag and calls update(1),
 * where each subclass has its effect. Starting an action clears the flag, so one object can run
 * again inside a repeat. Clones and reverses are new objects built through create, and none of
 * them remembers the target's earlier state.
 */
#include "engine/action/ActionInstant.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update, because a CallFunc's function may stop and release this action; no member
    // may be touched once update has returned.
    done_ = true;
    update(1.0f);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createWith<CallFunc>([&](CallFunc& action) {
        action.function_ = std::move(function);
        return true;
    });
}

CallFunc* CallFunc::clone() const {
    // Copies the function together with its captures, so a captured pointer leads both actions to
    // the same object.
    return create(function_);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float) {
    // An empty function is skipped, as calling an empty std::function throws.
    if (function_) {
        // A copy: the function may stop this action and so release what holds it.
        auto function = function_;
        function();
    }
}

Show* Show::create() {
    return createWith<Show>([](Show&) { return true; });
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (target() != nullptr) {
        target()->setVisible(true);
    }
}

Hide* Hide::create() {
    return createWith<Hide>([](Hide&) { return true; });
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (target() != nullptr) {
        target()->setVisible(false);
    }
}

FlipX* FlipX::create(bool flipped) {
    return createWith<FlipX>([&](FlipX& action) {
        action.flipped_ = flipped;
        return true;
    });
}

FlipX* FlipX::clone() const {
    return create(flipped_);
}

FlipX* FlipX::reverse() const {
    // Sets the opposite value rather than restoring the old one: the reverse of FlipX(true) leaves
    // the sprite unflipped even if it was flipped before.
    return create(!flipped_);
}

void FlipX::update(float) {
    // The cast also gives null for a null target, so this one test covers both cases.
    if (auto* sprite = dynamic_cast<Sprite*>(target())) {
        sprite->setFlippedX(flipped_);
    }
}

FlipY* FlipY::create(bool flipped) {
    return createWith<FlipY>([&](FlipY& action) {
        action.flipped_ = flipped;
        return true;
    });
}

FlipY* FlipY::clone() const {
    return create(flipped_);
}

FlipY* FlipY::reverse() const {
    return create(!flipped_);
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target())) {
        sprite->setFlippedY(flipped_);
    }
}

RemoveSelf* RemoveSelf::create() {
    return createWith<RemoveSelf>([](RemoveSelf&) { return true; });
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}

// A removal can't be played backwards, so the reverse removes the target as well.
RemoveSelf* RemoveSelf::reverse() const {
    return create();
}

void RemoveSelf::update(float) {
    if (target() != nullptr) {
        target()->removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
