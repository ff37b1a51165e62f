#pragma once

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"

// The spark where a hero shot strikes: plays "b_exp" once and removes itself. In no list.
class BExp : public EnemySpriteModel {
public:
    using EnemySpriteModel::init;
    static BExp* BExpInit(engine::Vec2 position, int unused);
    bool init(engine::Vec2 position, int unused);

    using EnemySpriteModel::tick;
    virtual void tick(float dt, float unused);
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    void setReomve(bool consumed, float damage) override;
    // Removes the spark with clean-up and marks it dead.
    void removePartent() override;

protected:
    ~BExp() override = default;

private:
    engine::Size box_;
};
