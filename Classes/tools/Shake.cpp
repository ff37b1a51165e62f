/*
 * An interval action that jolts its target by random offsets. Each update takes back the previous
 * offset before adding a new one, so offsets never pile up and movement from elsewhere is kept;
 * stop takes back the last.
 */
#include "Classes/tools/Shake.h"

#include "Classes/tools/GameRandom.h"
#include "engine/scene/Node.h"

Shake* Shake::create(float duration, engine::Vec2 strength, bool dampening, int shakeNum) {
    auto* shake = new Shake();
    if (!shake->initWithDuration(duration, strength, dampening, shakeNum)) {
        shake->release();
        return nullptr;
    }
    shake->autorelease();
    return shake;
}

bool Shake::initWithDuration(float duration, engine::Vec2 strength, bool dampening, int shakeNum) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    strength_ = strength;
    dampening_ = dampening;
    shakeNum_ = shakeNum;
    // A zero interval makes update skip its timing check, and the test avoids dividing by zero.
    shakeInterval_ = shakeNum == 0 ? 0.0f : 1.0f / static_cast<float>(shakeNum);
    return true;
}

Shake* Shake::clone() const {
    return create(duration(), strength_, dampening_, shakeNum_);
}

Shake* Shake::reverse() const {
    return nullptr;
}

// Clears what an earlier run left, so the first update subtracts no stale offset.
void Shake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    currentStrength_ = strength_;
    lastOffset_ = {};
    nextShake_ = 0.0f;
}

void Shake::update(float t) {
    if (shakeInterval_ != 0.0f) {
        // Progress t runs from 0 to 1, so 4 shakes fall due at 0, 0.25, 0.5 and 0.75.
        if (t < nextShake_) {
            return;
        }
        nextShake_ += shakeInterval_;
    }
    if (dampening_) {
        currentStrength_ = strength_ * (1.0f - t);
    }
    // Two statements: the draws must come x first, whatever order a compiler picks for arguments.
    const float across = GameRandom::unit() * 2.0f * currentStrength_.x - currentStrength_.x;
    const float up = GameRandom::unit() * 2.0f * currentStrength_.y - currentStrength_.y;
    const engine::Vec2 offset(across, up);
    engine::Node* node = target();
    node->setPosition(node->position() - lastOffset_ + offset);
    lastOffset_ = offset;
}

void Shake::stop() {
    if (engine::Node* node = target()) {
        node->setPosition(node->position() - lastOffset_);
    }
    ActionInterval::stop();
}
