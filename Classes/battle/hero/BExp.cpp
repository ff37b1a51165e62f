/*
 * Plays a short spark as an action sequence whose last step marks it dead and takes it off its
 * parent, so it needs no controller to end it.
 */
#include "Classes/battle/hero/BExp.h"

#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/Sequence.h"

BExp* BExp::BExpInit(engine::Vec2 position, int unused) {
    return engine::createAutoreleased<BExp>(position, unused);
}

bool BExp::init(engine::Vec2 position, int) {
    myInit();
    attack_ = 0.0f;
    initWithSpriteFrameName("b_exp_0.png");
    // Without its animation the spark simply goes at once.
    runAction(engine::Sequence::create(Singleton<AnimatePacker>::getInstance()->getAnimate("b_exp"),
                                       engine::CallFunc::create([this] { removePartent(); })));
    setPosition(position);
    box_ = contentSize();
    return true;
}

// This two-argument form is a separate virtual; a call with dt alone still runs the base tick.
void BExp::tick(float, float) {
}

engine::Rect BExp::getCollisionRect() const {
    return engine::Rect::centredOn(position(), box_);
}

void BExp::setReomve(bool, float) {
}

void BExp::removePartent() {
    // Set before the removal, which may release the last reference to this object.
    dead_ = true;
    removeFromParentAndCleanup(true);
}
