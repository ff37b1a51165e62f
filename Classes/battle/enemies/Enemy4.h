#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"
#include "engine/base/Geometry.h"

// Patrols the rectangle x = half its width .. 480 - half its width, y = 160 .. 640 counter-
// clockwise at 6 points a frame (side 0 starts rightwards, any other leftwards), with an aimed
// shot at every corner; after 10 s it flies straight on and leaves.
class Enemy4 : public SmallEnemy {
public:
    using SmallEnemy::init;
    static Enemy4* EnemyInit(int tier, int side, int index, engine::Vec2 start);
    bool init(int tier, int side, int index, engine::Vec2 start);

    void tick(float dt) override;
    // One aimed shot of kind 7.
    void addBullet();

protected:
    ~Enemy4() override = default;

private:
    // Takes a corner: the new step and nose, then a shot.
    void turn(engine::Vec2 step, float rotation);

    float minX_ = 0.0f;
    float maxX_ = 0.0f;
    float aliveTime_ = 0.0f;
};
