#pragma once

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

// One missile of the rocket wave. It waits above its column, shows a blinking warning at the
// top of the column after order × 0.42 s (0.5 s on even stages), then crashes down at 630
// points a second. Costs the hero 500; a bomb clears it only once it falls.
class FireRocket : public EnemySpriteModel {
public:
    static FireRocket* FireRocketInit(int order, engine::Vec2 position);
    using EnemySpriteModel::init;
    bool init(int order, engine::Vec2 position);

    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    void setReomve(bool consumed, float damage) override;
    // Its blinking warning, on the battle layer, freezes with it.
    void freeze(bool frozen) override;
    // First call: the warning; second call: the launch.
    void attakcEnd();

    [[nodiscard]] int order() const { return order_; }
    [[nodiscard]] float delayUnit() const { return delayUnit_; }
    [[nodiscard]] bool isLaunched() const { return launched_; }
    [[nodiscard]] engine::Sprite* warning() const { return warning_.get(); }

protected:
    ~FireRocket() override = default;

private:
    int order_ = 0;
    float delayUnit_ = 0.42f;
    float hitWidth_ = 0.0f;
    float hitHeight_ = 0.0f;
    bool launched_ = false;
    int step_ = 0;
    engine::RefPtr<engine::Sprite> warning_;  // A child of the battle layer while it blinks.
};
