#pragma once

#include "engine/scene/Node.h"

// The warning that slides across the screen while a boss flies in: the panel, the flashing
// warning sign, the stage label and the boss's name. It silences the battle music and sounds
// the alarm, and once gone starts the boss music.
class BossAppear : public engine::Node {
public:
    // The banner of the boss of sheet `sheet`, kind `kind`; the boss adds it to the battle.
    static BossAppear* spriteInit(int sheet, int kind);
    bool myInit(int sheet, int kind);
    // Slid out: the boss music, and the banner leaves.
    void endAction();

protected:
    ~BossAppear() override = default;
};
