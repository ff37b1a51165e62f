#pragma once

#include "engine/scene/Sprite.h"

// An escort wing plane, a child of the hero: one shot straight up every 0.15 s, or two or three
// diverging ones for 6 s after a spread pick-up.
class HeroPlaneWing : public engine::Sprite {
public:
    // Side -1 sits on the plane's right, mirrored; any other side on its left.
    static HeroPlaneWing* spriteInit(int kind, int mode, int side);
    bool myInit(int kind, int mode, int side);

    // Starts the spread, or restarts a running one.
    void moreBullet();
    // The fire timer.
    void addBullet(float dt);

    [[nodiscard]] int kind() const { return kind_; }
    [[nodiscard]] int spreadCount() const { return spreadCount_; }
    [[nodiscard]] float spreadAngle(int index) const { return spreadAngles_[index]; }
    [[nodiscard]] bool isSpreadOn() const { return spreadOn_; }
    [[nodiscard]] float spreadTime() const { return spreadTime_; }
    [[nodiscard]] int shotVariant() const { return shotVariant_; }

protected:
    ~HeroPlaneWing() override = default;

private:
    int kind_ = 0;
    int spreadCount_ = 2;
    float spreadAngles_[3] = {0.0f, 0.0f, 0.0f};
    bool spreadOn_ = false;
    float spreadTime_ = 0.0f;
    int shotVariant_ = 0;
};
