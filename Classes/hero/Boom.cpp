/*
 * Runs an invisible blast that grows from the hero's position and passes its rectangle to the
 * mediator's eBulletCollisionRect on every sweep. init waits 0.35 s before the first attakcEnd,
 * which starts a 0.55 s growth that ends in the second. Meanwhile tick keeps currentSize_ in step
 * with the scale.
 */
#include "Classes/hero/Boom.h"

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/hero/HeroPlane.h"
#include "engine/action/Actions.h"

namespace {
constexpr float kSweepInterval = 1.0f / 45.0f;
}  // namespace

Boom* Boom::BoomInit() {
    return engine::createAutoreleased<Boom>();
}

bool Boom::init() {
    myInit();
    type_ = -1;
    attack_ = 100.0f;
    step_ = 0;
    initWithSpriteFrameName("fire_bar.png");
    setVisible(false);
    setScale(0.5f);
    HeroPlane* hero = Singleton<Mediator>::getInstance()->getHeroPlane();
    setPosition(hero != nullptr ? hero->position() : engine::Vec2(240.0f, 150.0f));
    // Set here as well as in tick, so the rectangle is right even before the first tick.
    currentSize_ = {baseSize_.width * scaleX(), baseSize_.height * scaleY()};
    runAction(engine::Sequence::create(engine::DelayTime::create(0.35f),
                                       engine::CallFunc::create([this] { attakcEnd(); })));
    schedule([this](float dt) { Collision(dt); }, kSweepInterval, "Collision");
    return true;
}

void Boom::tick(float) {
    currentSize_ = {baseSize_.width * scaleX(), baseSize_.height * scaleY()};
}

engine::Rect Boom::getCollisionRect() const {
    return {positionX() - currentSize_.width / 2.0f, positionY() - currentSize_.height / 2.0f,
            currentSize_.width, currentSize_.height};
}

// Does nothing, so a hit cannot use up the blast.
void Boom::setReomve(bool, float) {
}

void Boom::Collision(float) {
    Singleton<Mediator>::getInstance()->eBulletCollisionRect(getCollisionRect());
}

// Step 0 starts the growth from scale 0.5 to 8, step 1 marks the blast dead, and at step 2 further
// calls do nothing.
void Boom::attakcEnd() {
    if (step_ == 0) {
        step_ = 1;
        runAction(engine::Sequence::create(engine::ScaleTo::create(0.55f, 8.0f),
                                           engine::CallFunc::create([this] { attakcEnd(); })));
    } else if (step_ == 1) {
        step_ = 2;
        dead_ = true;
    }
}
