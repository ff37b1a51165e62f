#pragma once

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

// What the panels over a battle share: its overlays and its results.

// Claims every touch that reaches `layer` (its own menus, drawn above it, come first) and keeps
// it from everything below. The layer's onTouchBegan decides the claim.
template <class Overlay>
void swallowTouches(Overlay* layer) {
    auto* listener = engine::Director::instance().eventDispatcher().addModalTouchListener(layer);
    listener->onTouchBegan = [layer](const engine::Touch& touch) {
        return layer->onTouchBegan(touch);
    };
    listener->onTouchMoved = [layer](const engine::Touch& touch) { layer->onTouchMoved(touch); };
    listener->onTouchEnded = [layer](const engine::Touch& touch) { layer->onTouchEnded(touch); };
}

// Leaves the battle from a panel: sets the route code, replaces the running scene with the
// transition scene, resumes the engine loop, pauses the music and removes the panel. The
// replacement takes effect at the next step, when the loop runs again.
void leaveBattle(engine::Node* panel, int loadCode);
