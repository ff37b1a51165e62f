#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/BackdropLayer.h"
#include "engine/scene/MenuItem.h"

// The game-over panel: the run's score, retry (a new battle at stage 1) or back to the start
// menu. Keeps the battle frozen while it exists; dims the screen and swallows every touch its
// buttons do not take.
class OverUI : public engine::BackdropLayer {
public:
    static OverUI* create() { return engine::createAutoreleased<OverUI>(); }
    bool init() override;

    // Retry: through the transition scene to a battle at stage 1.
    void gameContinue(engine::MenuItem* item);
    // Through the transition scene to the start menu.
    void gameBack(engine::MenuItem* item);

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

protected:
    ~OverUI() override;
};
