#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The transition between screens: shows "loading.png", frees the art of the screen that was
// left (by the route code GameDate::load) and then builds the next screen.
//
// Codes: 1 shop -> battle, 2 battle -> start menu, 3 results -> next battle, 4 game over ->
// a new battle at stage 1. Any other code routes nowhere.
class LoadingScene : public engine::Layer {
public:
    // A scene holding one initialised transition layer; the caller replaces the running scene.
    static engine::Scene* scene();
    bool init() override;
    void endAction();             // 0.1 s after init: frees the screen that was left.
    void update(float) override;  // Builds the next scene, retrying until it exists.

    [[nodiscard]] int loadCode() const { return load_; }

protected:
    ~LoadingScene() override;

private:
    int load_ = -1;
};
