#include "Classes/app/LoadingScene.h"

#include <string>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/MoveLayer.h"
#include "Classes/battle/Play.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/overlays/GameUI.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Route.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/StartScene.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/AssetCatalog.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kImage = "loading.png";  // Kept for every transition.
constexpr int kLastStage = 12;

// The art of the battle that was left: its lists, its stage image and its enemy sheet.
void freeBattle() {
    Mediator* mediator = Singleton<Mediator>::getInstance();
    mediator->freeCCArray();
    engine::TextureCache::instance().removeTextureForKey(
        AssetCatalog::stageBackground(GameDate::fStar));
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(
        AssetCatalog::enemySheet(mediator->tier()));
}

// The stage the battle this transition builds starts at, or 0 when it builds none.
int battleStage(int load) {
    switch (load) {
        case Route::kShopToBattle:
            return GameDate::fStar;
        case Route::kNextBattle:
            return GameDate::fStar < kLastStage ? GameDate::fStar + 1 : 0;
        case Route::kNewRun:
            return 1;
        default:
            return 0;
    }
}

// Whatever the screens left behind no longer shows: the sheets' images, the bosses' sheets,
// the results' panel. Only one battle's art stays resident.
void freeUnused() {
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    engine::TextureCache::instance().removeUnusedTextures();
}

}  // namespace

engine::Scene* LoadingScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LoadingScene* layer = engine::createAutoreleased<LoadingScene>()) {
        scene->addChild(layer);
    }
    return scene;
}

bool LoadingScene::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::Sprite* picture =
        engine::Sprite::createWithTexture(engine::TextureCache::instance().addImage(kImage));
    picture->setPosition(240, 400);
    addChild(picture, 0);
    load_ = GameDate::load;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                       engine::CallFunc::create([this] { endAction(); })));
    // The next battle's images are read in the picture's first step (the one that asked for the
    // transition has built it already) and decoded on a worker meanwhile.
    if (const int stage = battleStage(load_); stage > 0) {
        runAction(engine::CallFunc::create([stage] { Play::prefetchArt(stage); }));
    }
    return true;
}

// The picture stays cached: every transition shows it, and decoding it would cost that frame.
LoadingScene::~LoadingScene() {
    unscheduleUpdate();
}

void LoadingScene::endAction() {
    switch (load_) {
        case Route::kShopToBattle:
            Singleton<AnimatePacker>::getInstance()->freeAnimations("shop.xml");
            break;
        case Route::kBattleToMenu:
            freeBattle();
            Singleton<AnimatePacker>::getInstance()->freeAnimations("gameui.xml");
            freeUnused();
            GameDate::isBossTime = false;
            break;
        case Route::kNextBattle:
        case Route::kNewRun:
            freeBattle();
            freeUnused();
            GameDate::fStar += 1;
            GameDate::isBossTime = false;
            if (load_ == Route::kNewRun) {
                GameDate::fStar = 1;
            }
            if (GameDate::fStar > kLastStage) {
                load_ = Route::kBattleToMenu;  // Stage 12 was the last: back to the start menu.
            }
            break;
        default:
            break;
    }
    // The battle's first part now, its build in the next step: neither frame carries both.
    if (load_ == Route::kShopToBattle || load_ == Route::kNextBattle || load_ == Route::kNewRun) {
        Play::loadArt();
    }
    scheduleUpdate();
}

void LoadingScene::update(float /*dt*/) {
    engine::Scene* next = nullptr;
    switch (load_) {
        case Route::kShopToBattle:
        case Route::kNextBattle:
        case Route::kNewRun:
            next = Play::scene();
            break;
        case Route::kBattleToMenu:
            Singleton<Mediator>::getInstance()->freeCCArray();
            GameDate::init();
            next = StartScene::scene();
            break;
        default:
            break;
    }
    if (next == nullptr) {
        return;
    }
    load_ = Route::kNone;
    GameDate::load = Route::kNone;
    // What the new screen did not take was still cached (the hero's sheets after a retry).
    engine::TextureCache::instance().dropPrefetched();
    engine::Director::instance().replaceScene(next);
}
