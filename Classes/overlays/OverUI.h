#pragma once

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

// The game-over panel: the run's score, retry (a new battle at stage 1) or back to the start
// menu. Keeps the battle frozen while it exists; dims the screen and swallows every touch its
// buttons do not take.
class OverUI : public engine::Layer {
public:
    static OverUI* create() { return engine::createAutoreleased<OverUI>(); }
    bool init() override;

    // Retry: through the transition scene to a battle at stage 1.
    void gameContinue(engine::Ref* item);
    // Through the transition scene to the start menu.
    void gameBack(engine::Ref* item);

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // The backdrop, under the panel's children.
    void draw(engine::RenderQueue& queue, const engine::AffineTransform& nodeToWorld) override;

protected:
    ~OverUI() override;

private:
    // Sets the route code, replaces the scene, resumes the loop, pauses the music, goes.
    void leave(int loadCode);
};
