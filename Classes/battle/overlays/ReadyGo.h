#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// The start of a battle: "ready" grows in the middle, turns into "go", then the hero starts
// firing and the overlay goes (2.25 s). It takes every touch meanwhile, and hands a finger
// still down at the end to the hero, which steers with it at once.
class ReadyGo : public engine::Layer {
public:
    static ReadyGo* createGo(int unused);
    using engine::Layer::init;
    bool init(int unused);

    // The end of each sign's animation: ready -> go, then go -> start the hero and leave.
    void endAction();

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    [[nodiscard]] bool isGoShown() const { return goShown_; }
    [[nodiscard]] engine::Sprite* readySprite() const { return readySprite_; }

protected:
    ~ReadyGo() override;

private:
    int unused_ = 0;
    engine::Sprite* readySprite_ = nullptr;  // A child.
    bool goShown_ = false;
    int heldTouch_ = -1;  // The first finger down on the overlay, or -1.
};
