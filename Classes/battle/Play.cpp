#include "Classes/battle/Play.h"

#include "Classes/battle/Mediator.h"
#include "Classes/battle/MoveLayer.h"
#include "Classes/battle/bosses/BossPlane.h"
#include "Classes/battle/bosses/BossRoster.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Options.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/AssetCatalog.h"
#include "Classes/tools/ShotOutline.h"
#include "Classes/tools/finger.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"

namespace {

constexpr const char* kAnimations = "gameui.xml";

// The stage loadArt last loaded for, until a battle's init takes it: the transition loads the art
// a step before the build, which then need not read it all again.
int artLoadedFor = 0;

}  // namespace

engine::Scene* Play::scene() {
    engine::Scene* scene = engine::Scene::create();
    Play* layer = Play::create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

Play* Play::create() {
    return engine::createAutoreleased<Play>();
}

void Play::prefetchArt(int stage) {
    AnimatePacker* animations = Singleton<AnimatePacker>::getInstance();
    animations->prefetchSheets(kAnimations);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.prefetchSheet(AssetCatalog::enemySheet(Mediator::tierFor(stage)));
    for (int next = stage; next < stage + Mediator::kStagesPerBattle; ++next) {
        BossRoster::prefetchArt(next);
    }
    animations->prefetchSheets(BossPlane::kBannerAnimations);
    MoveLayer::prefetchArt(stage);
    // The HUD's (GameUI, ReadyGo).
    frames.prefetchSheet("ui.plist");
    engine::TextureCache& textures = engine::TextureCache::instance();
    textures.prefetchImage("scorenum.png");
    textures.prefetchImage("break.png");
    if (Options::current().outlinedShots) {
        textures.prefetchImage(ShotOutline::kImage);  // The first enemy shot's ring.
    }
}

void Play::loadArt() {
    Singleton<AnimatePacker>::getInstance()->loadAnimations(kAnimations, false);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
        AssetCatalog::enemySheet(Mediator::tierFor(GameDate::fStar)));
    // Decoded now, behind the transition's picture: at a boss's arrival it would stall a frame.
    for (int stage = GameDate::fStar; stage < GameDate::fStar + Mediator::kStagesPerBattle;
         ++stage) {
        BossRoster::preloadArt(stage);
    }
    // The first enemy shot's ring, taken from the transition's prefetch before it is dropped.
    if (Options::current().outlinedShots) {
        engine::TextureCache::instance().addImage(ShotOutline::kImage);
    }
    artLoadedFor = GameDate::fStar;
}

bool Play::init() {
    if (!Layer::init()) {
        return false;
    }
    Options::load();
    if (artLoadedFor != GameDate::fStar) {
        loadArt();
    }
    artLoadedFor = 0;

    Mediator* mediator = Singleton<Mediator>::getInstance();
    mediator->addPlayScene(this);
    mediator->init();

    moveLayer_ = MoveLayer::create();
    addChild(moveLayer_.get(), 0);
    scheduleUpdate();

    Common::stopBGMusic();
    Common::playBG("game_bgm.ogg");
    return true;
}

void Play::update(float dt) {
    if (moveLayer_) {
        moveLayer_->tick(dt);
    }
    Singleton<Mediator>::getInstance()->tick(dt);
}

void Play::onEnter() {
    Layer::onEnter();
    engine::Director::instance().setGameSpeed(Options::current().gameSpeed);
}

void Play::onExit() {
    engine::Director::instance().setGameSpeed(Options::kFullSpeed);
    Layer::onExit();
}

void Play::changeBg() {
    if (moveLayer_) {
        moveLayer_->changeBG();
    }
}

Play::~Play() {
    // The controller is a singleton and can outlive this layer, so it must drop its pointer before
    // the layer is gone.
    Singleton<Mediator>::getInstance()->forgetPlayScene(this);
}

// A member of the shared state, defined here because the finger goes on the battle scene.
void GameDate::addFinger(int kind) {
    if (isFinger) {
        return;
    }
    Play* battle = Singleton<Mediator>::getInstance()->getPlayScene();
    if (battle == nullptr) {
        return;
    }
    finger* hint = finger::create(kind);
    if (hint == nullptr) {
        return;
    }
    isFinger = true;
    battle->addChild(hint, 7);
}
