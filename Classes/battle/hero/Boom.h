#pragma once

#include "Classes/battle/hero/HeroBlast.h"

// An invisible, far stronger blast from the hero (a boss arriving or freed): waits 0.35 s,
// grows over 0.55 s, clears enemy fire every 1/45 s, then dies.
class Boom : public HeroBlast {
public:
    static Boom* BoomInit();
    bool init() override;

protected:
    ~Boom() override = default;
};
