#pragma once

#include "Classes/bosses/BossPlane.h"
#include "engine/base/Geometry.h"

// Which boss ends each stage and where it appears, above the top of the screen.
class BossRoster {
public:
    static constexpr int kStages = 12;

    // The boss of `stage` (1 to 12) at its start position; null for any other stage.
    [[nodiscard]] static BossPlane* bossForStage(int stage);
    // Its start position; only for stages 1 to 12.
    [[nodiscard]] static engine::Vec2 startFor(int stage);

    BossRoster() = delete;
};
