#pragma once

#include <string>

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// What the small enemies share: the enemy-list entity of type kOrdinary with a box of its
// image's size centred on it, that pays its prize once when shot down, and the pieces their
// flight paths and guns are built from. Movement steps are per frame; clocks run on dt.
class SmallEnemy : public EnemySpriteModel {
public:
    using EnemySpriteModel::init;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    // Takes the damage; at 0 hit points it is dead and pays through getPrize (once).
    void setReomve(bool consumed, float damage) override;

    [[nodiscard]] engine::Size size() const { return size_; }
    [[nodiscard]] float scoreValue() const { return scoreValue_; }
    [[nodiscard]] float fireTime() const { return fireTime_; }
    [[nodiscard]] int shotCount() const { return shotCount_; }
    [[nodiscard]] bool isStarted() const { return started_; }

    // Arms the guns: the callback inside a flight path that reaches a station.
    void startMove();

protected:
    ~SmallEnemy() override = default;

    static constexpr float kDegreesToRadians = 0.017453292f;

    struct Stats {
        float hp;
        float attack;
        float score;
    };
    // The common fields, the image "enemy_<tier>_<image>.png" and the start position.
    void setUp(int tier, int image, engine::Vec2 start, const Stats& stats);
    // The same with a frame of its own (the gift plane).
    void setUpWithFrame(const std::string& frame, engine::Vec2 start, const Stats& stats);

    // ---- Fire: EnemyBullets handed to the controller
    // The middle of the lower edge, where most guns sit.
    [[nodiscard]] engine::Vec2 nose() const;
    // Towards the hero, looked up now (it may be gone); straight down when there is none.
    [[nodiscard]] float aimedAngle() const;
    static void fire(int kind, engine::Vec2 from, float angle, float speed);
    void fireAimed(int kind, float speed) const;
    // Three shots of kind 3 from the nose at 30, 0 and -30.
    void fireSpread() const;
    // `count` shots from the centre, evenly round from straight down.
    void fireRing(int kind, int count, float speed) const;

    // fireTime grows by dt; true, with fireTime back at 0, once it has reached `period`.
    bool fireClockRings(float dt, float period);
    // After a shot: every `burst` shots a rest, short (-0.5 s) up to shot `lastShortRest`,
    // `longRest` after it. True when the long rest began.
    bool restAfterBurst(int burst, int lastShortRest, float longRest);

    // ---- Paths
    // After `delay`, to `station` in 1.5 s; arms the guns there, holds `hold` s, climbs out
    // through the top in 2 s and is gone (no prize).
    void flyToStation(float delay, engine::Vec2 station, float hold);
    // The start delay runs down; true while the plane still waits (its starting frame included).
    bool waitingToStart(float dt);
    void moveByStep();
    // Turns the nose along the way from lastPosition to here, and remembers here.
    void faceTravel();
    // To the point of the circle at `angle` (degrees, 0 at the top, 90 to the right), facing
    // the way round.
    void placeOnCircle(engine::Vec2 centre, float radius);
    [[nodiscard]] bool isBelowBottom() const;

    engine::Size size_;
    bool fireOn_ = false;
    float fireTime_ = 0.0f;  // Negative values are pauses.
    int shotCount_ = 0;
    float startDelay_ = 0.0f;
    float angle_ = 0.0f;  // Degrees: place on a circle or phase of a weave.
    engine::Vec2 lastPosition_;
    bool started_ = false;
};
