/*
 * Runs a blast in two stages driven by attakcEnd: the first call starts the last growth, whose end
 * calls it again and marks the blast dead. Meanwhile a timer sweeps enemy fire with the box that
 * tick refreshes from the sprite's scale, so the scale has to be set before startBlast.
 */
#include "Classes/battle/hero/HeroBlast.h"

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/Singleton.h"
#include "engine/action/Actions.h"

void HeroBlast::startBlast(float sweepInterval, float lastGrowthSeconds) {
    type_ = EntityType::kOrdinary;
    step_ = 0;
    lastGrowthSeconds_ = lastGrowthSeconds;
    // At scale 0.5 the box is 115 points wide, at the final 8 it is 1840.
    currentSize_ = {kSide * scaleX(), kSide * scaleY()};
    schedule([this](float dt) { Collision(dt); }, sweepInterval, "Collision");
}

void HeroBlast::tick(float) {
    currentSize_ = {kSide * scaleX(), kSide * scaleY()};
}

engine::Rect HeroBlast::getCollisionRect() const {
    return engine::Rect::centredOn(position(), currentSize_);
}

void HeroBlast::setReomve(bool, float) {
}

void HeroBlast::Collision(float) {
    Singleton<Mediator>::getInstance()->eBulletCollisionRect(getCollisionRect());
}

void HeroBlast::attakcEnd() {
    if (step_ == 0) {
        step_ = 1;
        beforeLastGrowth();
        runAction(engine::Sequence::create(engine::ScaleTo::create(lastGrowthSeconds_, 8.0f),
                                           engine::CallFunc::create([this] { attakcEnd(); })));
    } else if (step_ == 1) {
        step_ = 2;
        dead_ = true;
    }
}
