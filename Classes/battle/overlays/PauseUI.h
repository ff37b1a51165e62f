#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/BackdropLayer.h"
#include "engine/widgets/MenuItem.h"

// The pause panel over a battle whose engine loop the HUD has paused: continue, or leave for
// the start menu. Dims the screen and swallows every touch its buttons do not take, and every
// key: back and pause continue.
class PauseUI : public engine::BackdropLayer {
public:
    static PauseUI* create() { return engine::createAutoreleased<PauseUI>(); }
    bool init() override;

    // Resumes the music and the engine, closes the panel.
    void gameContinue(engine::MenuItem* item);
    // Through the transition scene to the start menu.
    void mainmenu(engine::MenuItem* item);

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

protected:
    ~PauseUI() override;
};
