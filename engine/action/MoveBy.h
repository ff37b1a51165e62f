#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by a distance. Moves add up: other moves of the target during the action
// (another action, the game's own code) are kept rather than overwritten.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    [[nodiscard]] MoveBy* clone() const override;
    [[nodiscard]] MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    void setDelta(Vec2 delta) { delta_ = delta; }

private:
    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Moves the target to a position, starting from wherever it is when the action starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    [[nodiscard]] MoveTo* clone() const override;
    // No reverse: the start is only known when the action runs.
    [[nodiscard]] MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 endPosition_;
};

}  // namespace engine
