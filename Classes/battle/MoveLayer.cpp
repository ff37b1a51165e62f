/*
 * Scrolls a battle's scenery one step per frame and carries it from one stage to the next. tick
 * moves the clouds, then the ground, then the change cloud; scrolling_, changing_ and speed_
 * decide which of them run and how far. changeBG puts the new image on the upper copy,
 * moveBackground gives it to the lower copy at the next wrap, and moveChangeCloud ends the change.
 * The wrap has to come before that end, which clears changing_ and drops the old stage's texture.
 */
#include "Classes/battle/MoveLayer.h"

#include <algorithm>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/Play.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AssetCatalog.h"
#include "engine/asset/SpriteFrame.h"
#include "engine/asset/TextureCache.h"

namespace {
constexpr float kNormalSpeed = 1.25f;
constexpr float kRaceSpeed = 5.0f;
constexpr float kCloudFactor = 1.25f;  // Clouds drift a little faster than the ground.
constexpr float kTileHeight = 474.0f;
// The two copies of the stage image overlap by one point so that no seam shows.
constexpr float kLoopHeight = 799.0f;
constexpr float kChangeCloudGone = -184.0f;
constexpr const char* kChangeCloud = "cloud.png";
constexpr const char* kCloud = "cloud2.png";

engine::Sprite* lowerLeftSprite(const std::string& image, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(position);
    return sprite;
}

void showImage(engine::Sprite* sprite, const std::string& image) {
    if (engine::Texture* texture = engine::TextureCache::instance().addImage(image)) {
        sprite->setSpriteFrame(engine::SpriteFrame::createWithTexture(texture));
    }
}

int lastStageOfBattle(int firstStage) {
    return std::min(firstStage + Mediator::kStagesPerBattle - 1, AssetCatalog::kStages);
}

}  // namespace

bool MoveLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    stageNumber_ = GameDate::fStar;
    const std::string stage = AssetCatalog::stageBackground(stageNumber_);
    backgroundA_ = lowerLeftSprite(stage, {0.0f, 0.0f});
    addChild(backgroundA_, 2);
    // The 800 lasts only until the first moveBackground, which puts B at A plus 799.
    backgroundB_ = lowerLeftSprite(stage, {0.0f, 800.0f});
    addChild(backgroundB_, 1);
    for (int i = 0; i < 3; ++i) {
        clouds_[i] = lowerLeftSprite(kCloud, {0.0f, kTileHeight * static_cast<float>(i)});
        addChild(clouds_[i], 4 - i);
    }
    offsetB_ = kTileHeight;
    offsetC_ = 2.0f * kTileHeight;
    speed_ = kNormalSpeed;
    scrolling_ = true;
    changing_ = false;
    preloadStageChanges();
    return true;
}

void MoveLayer::prefetchArt(int stage) {
    engine::TextureCache& textures = engine::TextureCache::instance();
    for (int next = stage; next <= lastStageOfBattle(stage); ++next) {
        textures.prefetchImage(AssetCatalog::stageBackground(next));
    }
    textures.prefetchImage(kCloud);
    if (stage < lastStageOfBattle(stage)) {
        textures.prefetchImage(kChangeCloud);
    }
}

void MoveLayer::preloadStageChanges() {
    engine::TextureCache& textures = engine::TextureCache::instance();
    const int lastStage = lastStageOfBattle(stageNumber_);
    if (stageNumber_ >= lastStage) {
        return;
    }
    for (int stage = stageNumber_ + 1; stage <= lastStage; ++stage) {
        textures.addImage(AssetCatalog::stageBackground(stage));
    }
    textures.addImage(kChangeCloud);
}

void MoveLayer::tick(float) {
    if (GameDate::isPause) {
        return;
    }
    moveClouds();
    if (scrolling_) {
        moveBackground();
    }
    if (changing_) {
        moveChangeCloud();
    }
}

// Only the first tile moves by itself; the other two are placed from it by offset. Each wrap
// rewrites the offsets for the new order: tiles at -474, 0 and 474 become 948, 0 and 474, so
// offsetB_ turns to -948 and offsetC_ to -474. The offsets also tell which tile is due next, and
// comparing them exactly works because they are only assigned these multiples of the tile height.
void MoveLayer::moveClouds() {
    engine::Sprite* a = clouds_[0];
    engine::Sprite* b = clouds_[1];
    engine::Sprite* c = clouds_[2];
    a->setPositionY(a->positionY() - speed_ * kCloudFactor);
    b->setPositionY(a->positionY() + offsetB_);
    c->setPositionY(a->positionY() + offsetC_);
    // The lowest tile, once off screen, goes to the top.
    if (a->positionY() <= -kTileHeight && offsetB_ == kTileHeight) {
        a->setPositionY(2.0f * kTileHeight);
        offsetB_ = -2.0f * kTileHeight;
        offsetC_ = -kTileHeight;
    }
    if (b->positionY() <= -kTileHeight && offsetB_ == -2.0f * kTileHeight) {
        b->setPositionY(2.0f * kTileHeight);
        offsetB_ = kTileHeight;
        offsetC_ = -kTileHeight;
    }
    if (c->positionY() <= -kTileHeight && offsetC_ == -kTileHeight) {
        c->setPositionY(2.0f * kTileHeight);
        offsetB_ = kTileHeight;
        offsetC_ = 2.0f * kTileHeight;
    }
}

void MoveLayer::moveBackground() {
    backgroundA_->setPositionY(backgroundA_->positionY() - speed_);
    backgroundB_->setPositionY(backgroundA_->positionY() + kLoopHeight);
    if (backgroundB_->positionY() > 0.0f) {
        return;
    }
    // A takes B's place (A is drawn over B).
    backgroundA_->setPositionY(0.0f);
    // Outside boss time the loop just goes on. In boss time this wrap, with A at exactly 0, is the
    // moment to swap A's image or to stop. If the race outlasts the change, neither branch applies
    // and the ground keeps moving.
    if (!GameDate::isBossTime) {
        return;
    }
    if (changing_) {
        showImage(backgroundA_, AssetCatalog::stageBackground(stageNumber_));
    } else if (speed_ == kNormalSpeed) {
        // The boss is fought over a still background.
        scrolling_ = false;
    }
}

void MoveLayer::moveChangeCloud() {
    changeCloud_->setPositionY(changeCloud_->positionY() - speed_);
    // At race speed the cloud falls from 750 to -185 in 187 frames. Ground that starts from rest
    // wraps after 160 frames (800 points), so A's swap comes first.
    if (changeCloud_->positionY() > kChangeCloudGone) {
        return;
    }
    Common::playBG("game_bgm.ogg");
    scrolling_ = true;
    changing_ = false;
    changeCloud_->removeFromParentAndCleanup(true);
    changeCloud_ = nullptr;
    // stageNumber_ has already moved on, so this is the stage just left.
    engine::TextureCache::instance().removeTextureForKey(
        AssetCatalog::stageBackground(stageNumber_ - 1));
}

void MoveLayer::changeBG() {
    // A second call only slows the scroll; a change still under way runs on to its end.
    if (speed_ == kRaceSpeed) {
        speed_ = kNormalSpeed;
        return;
    }
    speed_ = kRaceSpeed;
    Common::stopBGMusic();
    ++GameDate::fStar;
    stageNumber_ = GameDate::fStar;
    // A keeps the old image until it takes B's place, so the old ground scrolls out as the new
    // comes in.
    showImage(backgroundB_, AssetCatalog::stageBackground(stageNumber_));
    scrolling_ = true;
    changing_ = true;

    changeCloud_ = engine::Sprite::create(kChangeCloud);
    if (Play* battle = Singleton<Mediator>::getInstance()->getPlayScene()) {
        battle->addChild(changeCloud_.get(), 5);
    }
    changeCloud_->setPosition(240.0f, 750.0f);
}
