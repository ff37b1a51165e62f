#pragma once

#include "Classes/battle/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// An invisible, far stronger blast from the hero (a boss arriving or freed): waits 0.35 s,
// grows over 0.55 s, clears enemy fire every 1/45 s, then dies.
class Boom : public EnemySpriteModel {
public:
    static Boom* BoomInit();
    bool init() override;

    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    void setReomve(bool consumed, float damage) override;
    void Collision(float dt);
    void attakcEnd();

    [[nodiscard]] int stepCount() const { return step_; }

protected:
    ~Boom() override = default;

private:
    engine::Size baseSize_{230.0f, 230.0f};
    engine::Size currentSize_;
    int step_ = 0;
};
