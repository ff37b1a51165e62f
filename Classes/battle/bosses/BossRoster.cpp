/*
 * Maps a stage number to its boss, start point and art. One table, indexed by stage - 1, serves
 * bossForStage and startFor, while sheetFor computes the art's name, so the table's order must
 * agree with the bosses' own sheet numbers.
 */
#include "Classes/battle/bosses/BossRoster.h"

#include <array>

#include "Classes/battle/bosses/Boss1.h"
#include "Classes/battle/bosses/Boss10.h"
#include "Classes/battle/bosses/Boss11.h"
#include "Classes/battle/bosses/Boss12.h"
#include "Classes/battle/bosses/Boss2.h"
#include "Classes/battle/bosses/Boss3.h"
#include "Classes/battle/bosses/Boss4.h"
#include "Classes/battle/bosses/Boss5.h"
#include "Classes/battle/bosses/Boss6.h"
#include "Classes/battle/bosses/Boss7.h"
#include "Classes/battle/bosses/Boss8.h"
#include "Classes/battle/bosses/Boss9.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/AssetCatalog.h"
#include "engine/asset/SpriteFrameCache.h"

namespace {
struct RosterEntry {
    BossPlane* (*create)(int, engine::Vec2);
    float startY;
};

// A pointer to a function returning Boss* does not convert to one returning BossPlane*, so this
// wrapper gives every creator the table's signature.
template <class Boss>
BossPlane* make(int unused, engine::Vec2 start) {
    return Boss::BossInit(unused, start);
}

constexpr float kStartX = 240.0f;

// Rows stand in stage order. With a row too few this still compiles, leaving a null creator for
// the last stage.
const std::array<RosterEntry, BossRoster::kStages> kRoster{{
    {make<Boss1>, 900.0f},
    {make<Boss2>, 930.0f},
    {make<Boss3>, 900.0f},
    {make<Boss4>, 915.0f},
    {make<Boss5>, 915.0f},
    {make<Boss6>, 915.0f},
    {make<Boss7>, 915.0f},
    {make<Boss8>, 915.0f},
    {make<Boss9>, 925.0f},
    {make<Boss10>, 915.0f},
    {make<Boss11>, 915.0f},
    {make<Boss12>, 915.0f},
}};
}  // namespace

BossPlane* BossRoster::bossForStage(int stage) {
    if (stage < 1 || stage > kStages) {
        return nullptr;
    }
    return kRoster[static_cast<std::size_t>(stage - 1)].create(0, startFor(stage));
}

// There is no range check here: stage 0 would index far outside the table.
engine::Vec2 BossRoster::startFor(int stage) {
    return {kStartX, kRoster[static_cast<std::size_t>(stage - 1)].startY};
}

// Stage 5 gives sheet 1, kind 1; stage 12 gives sheet 3, kind 2.
std::string BossRoster::sheetFor(int stage) {
    // The bosses take the sheets in order, three kinds to a sheet.
    return AssetCatalog::bossSheet((stage - 1) / 3, (stage - 1) % 3);
}

void BossRoster::prefetchArt(int stage) {
    if (stage < 1 || stage > kStages) {
        return;
    }
    engine::SpriteFrameCache::instance().prefetchSheet(sheetFor(stage));
}

void BossRoster::preloadArt(int stage) {
    if (stage < 1 || stage > kStages) {
        return;
    }
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const std::string sheet = sheetFor(stage);
    // A sheet that is already loaded may be in use, and removing it here would take its frames
    // away from its users.
    if (!frames.isSheetLoaded(sheet)) {
        frames.addSpriteFramesWithFile(sheet);
        frames.removeSpriteFramesFromFile(sheet);
    }
    AnimatePacker* animations = Singleton<AnimatePacker>::getInstance();
    if (animations->namesByFile().count(BossPlane::kBannerAnimations) == 0) {
        animations->loadAnimations(BossPlane::kBannerAnimations, true);
        animations->freeAnimations(BossPlane::kBannerAnimations);
    }
}
