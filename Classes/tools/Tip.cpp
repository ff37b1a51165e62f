/*
 * A sprite that runs its whole life from init: in 0.3 seconds it moves up to its resting place,
 * stays for one second, moves back and removes itself. The kind is only stored and changes neither
 * picture nor motion.
 */
#include "Classes/tools/Tip.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/base/Ref.h"

Tip* Tip::create(int kind) {
    return engine::createAutoreleased<Tip>(kind);
}

bool Tip::init(int kind) {
    kind_ = kind;
    if (!initWithSpriteFrameName("gold_unable.png")) {
        return false;
    }
    setPosition(240, -20);
    runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, {240, 240}),
                                       engine::DelayTime::create(1.0f),
                                       engine::MoveTo::create(0.3f, {240, -20}),
                                       engine::CallFunc::create([this] { endAction(); })));
    return true;
}

void Tip::endAction() {
    removeFromParent();
}
