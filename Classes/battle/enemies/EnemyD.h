#pragma once

#include "Classes/battle/enemies/SmallEnemy.h"

// Drops straight down at 5.5 points a frame; the spawner places it. It never fires.
class EnemyD : public SmallEnemy {
public:
    using SmallEnemy::init;
    // The first argument is not used.
    static EnemyD* EnemyInit(int unused, int tier);
    bool init(int unused, int tier);

    void tick(float dt) override;

protected:
    ~EnemyD() override = default;
};
