#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// A cubic curve from the start through two control points to an end.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the target along a curve given relative to where it starts. Adds up with other moves
// like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    [[nodiscard]] BezierBy* clone() const override;
    [[nodiscard]] BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    void setConfig(const BezierConfig& config) { config_ = config; }

private:
    BezierConfig config_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Moves the target along a curve given in its parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    [[nodiscard]] BezierTo* clone() const override;
    // No reverse: the start is only known when the action runs.
    [[nodiscard]] BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    BezierConfig absolute_;
};

}  // namespace engine
