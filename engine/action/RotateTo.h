#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise positive) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    [[nodiscard]] RotateTo* clone() const override;
    // No reverse: the start is only known when the action runs.
    [[nodiscard]] RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endAngle_ = 0.0f;
    float startAngle_ = 0.0f;
    float turn_ = 0.0f;
};

// Turns the target by an angle in degrees (clockwise positive), any number of turns.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    [[nodiscard]] RotateBy* clone() const override;
    [[nodiscard]] RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float turn_ = 0.0f;
    float startAngle_ = 0.0f;
};

}  // namespace engine
