#pragma once

#include <string>

#include "Classes/battle/bosses/BossPlane.h"
#include "engine/base/Geometry.h"

// Which boss ends each stage and where it appears, above the top of the screen.
class BossRoster {
public:
    static constexpr int kStages = 12;

    // The boss of `stage` (1 to 12) at its start position; null for any other stage.
    [[nodiscard]] static BossPlane* bossForStage(int stage);
    // Its start position; only for stages 1 to 12.
    [[nodiscard]] static engine::Vec2 startFor(int stage);
    // The sheet it loads; only for stages 1 to 12.
    [[nodiscard]] static std::string sheetFor(int stage);
    // Decodes the images it shows on arrival (its sheet's, its banner's) into the texture cache,
    // so that the arrival only reads their lists; the frame and animation caches stay as they
    // were. The transition frees the images with the battle's other unused art. Nothing for a
    // stage without a boss.
    static void preloadArt(int stage);
    // Has its sheet's image decoded early (see TextureCache::prefetchImage), for a preloadArt to
    // come; the banner's, which every boss shares, is the caller's to ask for once.
    static void prefetchArt(int stage);

    BossRoster() = delete;
};
