#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

// Shakes its target: a random offset of up to `strength` per axis, `shakeNum` times over the
// duration (0: every frame), fading to nothing with dampening. It puts the target back where it
// was when it stops.
class Shake : public engine::ActionInterval {
public:
    static Shake* create(float duration, engine::Vec2 strength, bool dampening, int shakeNum);
    bool initWithDuration(float duration, engine::Vec2 strength, bool dampening, int shakeNum);

    [[nodiscard]] Shake* clone() const override;
    // None.
    [[nodiscard]] Shake* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Shake() = default;
    ~Shake() override = default;

private:
    float shakeInterval_ = 0.0f;
    float nextShake_ = 0.0f;
    bool dampening_ = false;
    engine::Vec2 strength_;
    engine::Vec2 currentStrength_;
    engine::Vec2 lastOffset_;
    int shakeNum_ = 0;
};
