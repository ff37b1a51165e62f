#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class MoveLayer;

// The layer that holds one battle. Every battle object is its child, so leaving the scene
// removes the whole battle. Children by z-order: 0 background, 2 hero fire, 3 enemies and
// their fire, 4 the hero and explosions, 5 the HUD, 7 the tutorial finger, 10 overlays.
class Play : public engine::Layer {
public:
    // A scene holding one battle layer (what the transition scene runs).
    [[nodiscard]] static engine::Scene* scene();
    static Play* create();
    // Has the images of a battle that starts at `stage` decoded on a worker thread, behind the
    // transition's picture, so that building the battle only uploads them.
    static void prefetchArt(int stage);

    // Loads the sheets and animations a battle at GameDate::fStar begins with and decodes its
    // bosses' images: the first part of init, which the transition runs a step before the build.
    static void loadArt();
    // Loads the battle's art (loadArt, unless the transition just did), binds the controller (HUD and hero), adds the
    // background, starts the music. The battle stays frozen until the ready-go overlay ends.
    bool init() override;
    // Background first, then the controller.
    void update(float dt) override;
    // The battle runs at the speed of the player's options while it is on screen.
    void onEnter() override;
    void onExit() override;
    // The next stage's scenery (after a boss).
    void changeBg();

    [[nodiscard]] MoveLayer* getMoveLayer() const { return moveLayer_.get(); }

protected:
    ~Play() override;

private:
    engine::RefPtr<MoveLayer> moveLayer_;
};
