#pragma once

#include "engine/scene/Node.h"

// Keeps the hero of a battle from ever being hurt, for long headless battles in tests: it
// holds the hero's shield up every frame (the ring hidden, so that frames look as in play).
// It lives in the test support only; nothing in the game can raise it.
class HeroKeeper : public engine::Node {
public:
    // Added to `battle` (the battle layer), it keeps the hero alive for as long as it stays.
    static HeroKeeper* keepHeroAlive(engine::Node& battle);
    bool init() override;
    void update(float dt) override;

protected:
    ~HeroKeeper() override = default;

private:
    void guard();
};
