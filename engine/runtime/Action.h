#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node does over time. Run one with Node::runAction: the action manager starts it
// on the node at once and steps it once per logic step until it is done, then stops it.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy that has not started (autoreleased).
    [[nodiscard]] virtual Action* clone() const = 0;
    // The opposite action (autoreleased), or null when there is none.
    [[nodiscard]] virtual Action* reverse() const = 0;

    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; afterwards it has no target.
    virtual void stop();
    // Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    // Shows the state at normalised time t, 0..1.
    virtual void update(float t) = 0;
    [[nodiscard]] virtual bool isDone() const { return true; }

    [[nodiscard]] Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int tag() const { return tag_; }

protected:
    Action() = default;
    ~Action() override = default;

private:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known length; what sequences, spawns and repeats are made of.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] FiniteTimeAction* clone() const override = 0;
    [[nodiscard]] FiniteTimeAction* reverse() const override = 0;

    [[nodiscard]] float duration() const { return duration_; }

protected:
    FiniteTimeAction() = default;
    ~FiniteTimeAction() override = default;
    void setDuration(float seconds) { duration_ = seconds; }

private:
    float duration_ = 0.0f;
};

}  // namespace engine
