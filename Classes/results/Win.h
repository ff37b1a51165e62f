#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The results scene of a won battle: the menu backdrop framed by two bands, and the card panel.
class Win : public engine::Layer {
public:
    [[nodiscard]] static engine::Scene* createScene();
    static Win* create() { return engine::createAutoreleased<Win>(); }
    bool init() override;

protected:
    ~Win() override;
};
