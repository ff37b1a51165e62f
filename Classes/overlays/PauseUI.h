#pragma once

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

// The pause panel over a battle whose engine loop the HUD has paused: continue, or leave for
// the start menu. Dims the screen and swallows every touch its buttons do not take.
class PauseUI : public engine::Layer {
public:
    static PauseUI* create() { return engine::createAutoreleased<PauseUI>(); }
    bool init() override;

    // Resumes the music and the engine, closes the panel.
    void gameContinue(engine::Ref* item);
    // Through the transition scene to the start menu.
    void mainmenu(engine::Ref* item);

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // The backdrop, under the panel's children.
    void draw(engine::RenderQueue& queue, const engine::AffineTransform& nodeToWorld) override;

protected:
    ~PauseUI() override;
};
