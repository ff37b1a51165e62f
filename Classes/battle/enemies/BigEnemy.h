#pragma once

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// What the four big enemies share: a heavy bomber (type kHeavy, a body blow costs the hero
// 999) that flies down to the upper middle, fires its pattern for a while, then drops to the
// bottom edge and stays there, silent and solid, until it is shot down. Shot down it drops a
// pick-up of kinds 3-10 and explodes, again for every hit that finds it spent in the same
// frame; it pays no score. Fire clocks run on dt; shots leave from its centre.
class BigEnemy : public EnemySpriteModel {
public:
    using EnemySpriteModel::init;
    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    void setReomve(bool consumed, float damage) override;
    // Opens the firing window, and closes it on the next call.
    void attakcEnd();

    [[nodiscard]] bool isFiring() const { return firing_; }
    [[nodiscard]] float fireTime() const { return fireTime_; }
    [[nodiscard]] int shotCount() const { return shotCount_; }
    [[nodiscard]] float sweepAngle() const { return sweepAngle_; }
    [[nodiscard]] float ringBase() const { return ringBase_; }

protected:
    ~BigEnemy() override = default;

    struct Build {
        int image;  // "enemys_<tier>_<image>.png"
        float hp;
        float entryDrop;   // Points down to the firing station.
        float entryTime;   // Seconds.
        float fireWindow;  // Seconds.
    };
    void setUp(int tier, engine::Vec2 start, const Build& build);
    // One frame of the class's pattern, while the window is open.
    virtual void fire(float dt) = 0;

    // True, with the clock back at 0, once it has reached `period`.
    static bool clockRings(float& clock, float dt, float period);
    // The four-way cross on fireTime: every 0.2 s four shots of kind 2, the cross swinging
    // between 0 and 90 degrees by `sweepStep`.
    void sweepCross(float dt, float sweepStep);
    // Rings of nine slowing shots of `kind` on `clock`: three 0.5 s apart, then a 2.3 s rest
    // and a new random turn.
    void ringBursts(float& clock, float dt, int kind);

    bool firing_ = false;
    float fireTime_ = 0.0f;
    int shotCount_ = 0;
    float sweepAngle_ = 0.0f;
    bool sweepBack_ = false;
    float ringBase_ = 0.0f;
    float hitWidth_ = 0.0f;
    float hitHeight_ = 0.0f;
};
