#pragma once

#include "engine/runtime/Action.h"

namespace engine {

// An action that runs for a duration: each step adds dt to the elapsed time and shows
// update(elapsed / duration), clamped to 0..1. It is done once the elapsed time reaches the
// duration (within kTimeTolerance), and its last update is exactly update(1).
//
// The base of custom interval actions: call initWithDuration from the subclass's own
// initialiser, override update (and startWithTarget, stop when the action keeps state; call the
// base versions), clone and reverse.
class ActionInterval : public FiniteTimeAction {
public:
    [[nodiscard]] ActionInterval* clone() const override = 0;
    [[nodiscard]] ActionInterval* reverse() const override = 0;

    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    // Seconds since the start; past the duration by the overshoot of the last step.
    [[nodiscard]] float elapsed() const { return static_cast<float>(elapsed_); }

protected:
    ActionInterval() = default;
    ~ActionInterval() override = default;

private:
    double elapsed_ = 0.0;
};

// Does nothing for a while; the pause inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    [[nodiscard]] DelayTime* clone() const override;
    [[nodiscard]] DelayTime* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
