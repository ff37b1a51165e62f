/*
 * Sets up an escort wing and turns its repeating timer into bullets handed to the Mediator. myInit
 * picks the image, the angles and the side, then starts the timer. moreBullet only changes state,
 * which the next timer call reads, so a spread begins with the next shot and not at the pick-up
 * itself.
 */
#include "Classes/battle/hero/HeroPlaneWing.h"

#include <cstdio>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/hero/WingBullet.h"
#include "Classes/foundation/Singleton.h"
#include "engine/base/Ref.h"

namespace {
constexpr float kFireInterval = 0.15f;
constexpr float kSpreadSeconds = 6.0f;
}  // namespace

HeroPlaneWing* HeroPlaneWing::spriteInit(int kind, int mode, int side) {
    return engine::createWith<HeroPlaneWing>(
        [=](HeroPlaneWing& wing) { return wing.myInit(kind, mode, side); });
}

bool HeroPlaneWing::myInit(int kind, int mode, int side) {
    kind_ = kind;
    char frame[32];
    std::snprintf(frame, sizeof frame, "wing_%d.png", kind);
    initWithSpriteFrameName(frame);
    if (kind == 0) {
        spreadCount_ = 2;
        spreadAngles_[0] = 3.0f;
        spreadAngles_[1] = -3.0f;
        spreadAngles_[2] = 0.0f;
    } else {
        spreadCount_ = 3;
        // In mode 1, kind 1 fans out by 1 degree and other kinds by 5; in any other mode all three
        // angles are 0.
        const float spread = mode != 1 ? 0.0f : (kind == 1 ? 1.0f : 5.0f);
        spreadAngles_[0] = spread;
        spreadAngles_[1] = 0.0f;
        spreadAngles_[2] = -spread;
    }
    if (side == -1) {
        setPosition(125.0f, 20.0f);
        setFlippedX(true);
    } else {
        setPosition(-30.0f, 20.0f);
    }
    spreadOn_ = false;
    spreadTime_ = 0.0f;
    shotVariant_ = mode;
    schedule([this](float dt) { addBullet(dt); }, kFireInterval, "addBullet");
    return true;
}

void HeroPlaneWing::moreBullet() {
    // A spread that has run out already left the clock at 0, so only a running one needs the
    // reset.
    if (spreadOn_) {
        spreadTime_ = 0.0f;
    }
    spreadOn_ = true;
    shotVariant_ = 1;
}

void HeroPlaneWing::addBullet(float dt) {
    // The wing's position is relative to its plane, while the bullet needs world coordinates.
    const engine::Vec2 from =
        parent() != nullptr ? parent()->convertToWorldSpace(position()) : position();
    Mediator* mediator = Singleton<Mediator>::getInstance();
    if (!spreadOn_) {
        mediator->addHeroBullet(WingBullet::WBulletInit(kind_, from, 0.0f, 0));
        return;
    }
    spreadTime_ += dt;
    if (spreadTime_ > kSpreadSeconds) {
        spreadOn_ = false;
        spreadTime_ = 0.0f;
        // The volley on which the time runs out still goes out at the spread angles, but with
        // variant 0.
        shotVariant_ = 0;
    }
    for (int i = 0; i < spreadCount_; ++i) {
        mediator->addHeroBullet(
            WingBullet::WBulletInit(kind_, from, spreadAngles_[i], shotVariant_));
    }
}
