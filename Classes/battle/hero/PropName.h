#pragma once

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// The name of a collected power-up ("propName_<kind>.png"): it grows over the hero for 0.3 s,
// holds for 0.5 s and goes. In no list of the controller.
class PropName : public EnemySpriteModel {
public:
    static PropName* PNameInit(engine::Vec2 position, int kind);
    using EnemySpriteModel::init;
    bool init(engine::Vec2 position, int kind);

    void tick(float dt) override;
    // Removes the name.
    void attakcEnd();

    [[nodiscard]] int kind() const { return kind_; }

protected:
    ~PropName() override = default;

private:
    int kind_ = 0;
};
