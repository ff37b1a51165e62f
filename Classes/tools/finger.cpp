/*
 * A pointing-finger sprite that blinks ten times over three seconds and then removes itself. Its
 * kind selects frame and position, and GameDate::isFinger is cleared both when the blinking ends
 * and on destruction; raising that flag is left to other code.
 */
#include "Classes/tools/finger.h"

#include "Classes/foundation/GameDate.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/Blink.h"
#include "engine/action/Sequence.h"
#include "engine/base/Ref.h"

finger* finger::create(int kind) {
    return engine::createAutoreleased<finger>(kind);
}

bool finger::init(int kind) {
    kind_ = kind;
    if (kind == 1) {
        if (!initWithSpriteFrameName("finger_1.png")) {
            return false;
        }
        setPosition(446, 700);
    } else {
        if (!initWithSpriteFrameName("finger_0.png")) {
            return false;
        }
        // Kind 3 goes to the right, every remaining kind to the left, at the same height.
        setPosition(kind == 3 ? 430.0f : 50.0f, 110.0f);
    }
    runAction(engine::Sequence::create(engine::Blink::create(3.0f, 10),
                                       engine::CallFunc::create([this] { endAction(); })));
    return true;
}

void finger::endAction() {
    GameDate::isFinger = false;
    removeFromParent();
}

finger::~finger() {
    // A finger torn down with its scene never reaches endAction.
    GameDate::isFinger = false;
}
