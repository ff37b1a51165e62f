/*
 * Shows a label that ends itself: init starts an action sequence whose last step calls attakcEnd,
 * about 0.8 s later.
 */
#include "Classes/battle/hero/PropName.h"

#include <cstdio>

#include "engine/action/Actions.h"

PropName* PropName::PNameInit(engine::Vec2 position, int kind) {
    return engine::createAutoreleased<PropName>(position, kind);
}

bool PropName::init(engine::Vec2 position, int kind) {
    myInit();
    kind_ = kind;
    char frame[32];
    std::snprintf(frame, sizeof frame, "propName_%d.png", kind);
    initWithSpriteFrameName(frame);
    // The starting size for the growth to 1.2, so it has to be set before the action runs.
    setScale(0.2f);
    setPosition(position);
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.2f),
                                       engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { attakcEnd(); })));
    return true;
}

// Empty so that the base's per-frame behaviour does not apply.
void PropName::tick(float) {
}

void PropName::attakcEnd() {
    removeFromParentAndCleanup(true);
}
