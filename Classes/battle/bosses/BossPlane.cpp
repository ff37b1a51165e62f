/*
 * Runs a boss through its states on two flags: both are false while it flies in, then cruise and
 * burst take turns and tick runs the one that is set. initBoss queues the entry, whose last step
 * calls attakcEnd to start the cruise and show the gauge. phaseTime_ counts up through a cruise
 * and down through a burst. Derived bosses fill in the fire methods and endBurst, and their shots
 * reach the Mediator through launch. Damage leads once to die, which sets dead_ for the destructor
 * to read.
 */
#include "Classes/battle/bosses/BossPlane.h"

#include <cstdio>
#include <optional>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/bosses/BossAppear.h"
#include "Classes/battle/bosses/BossBulletet.h"
#include "Classes/battle/entity/Explosion.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Options.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/GameRandom.h"
#include "Classes/tools/Shake.h"
#include "engine/action/Actions.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/core/FixedStep.h"

namespace {
constexpr float kStartStepX = 1.5f;
constexpr int kExplosions = 4;
constexpr int kBossExplosion = 3;
constexpr float kShakeSeconds = 1.5f;
constexpr float kShakeLeast = 15.0f;
constexpr float kFinalGiftEvent = -1.0f;
constexpr int kArrivalHint = 3;

Mediator& mediator() {
    return *Singleton<Mediator>::getInstance();
}
}  // namespace

bool BossPlane::initBoss(const BossTraits& traits, engine::Vec2 start) {
    GameDate::isBossTime = true;
    myInit();
    type_ = EntityType::kHeavy;
    // Must be set before the first sheetFile(), which builds the name from traits_: sheet 1, kind
    // 2 gives "bs_1_2.plist".
    traits_ = traits;
    isCruising_ = false;
    isBursting_ = false;
    phaseTime_ = 0.0f;
    volleyCount_ = 0;

    // The sheet goes in before the sprite asks for its frame by name, and the hit box needs the
    // sprite's size: an image of 200 by 100 gives a box of 180 by 75.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheetFile());
    Singleton<AnimatePacker>::getInstance()->loadAnimations(kBannerAnimations, true);
    char frame[32];
    std::snprintf(frame, sizeof frame, "boss_%d_%d.png", traits.sheet, traits.kind);
    initWithSpriteFrameName(frame);
    setPosition(start);

    hitWidth_ = contentSize().width * 0.9f;
    hitHeight_ = contentSize().height * 0.75f;
    // With the base cruiseFire, a start above 0 brings the first volley forward: 0.5 against an
    // interval of 2 fires after 1.5 s of cruising.
    volleyTime_ = traits.volleyStart;
    burstTime_ = 0.0f;
    burstShotTime_ = traits.burstShotStart;
    hp_ = traits.hp;
    scoreValue_ = traits.score;
    stepX_ = kStartStepX;

    if (BossAppear* banner = BossAppear::spriteInit(traits.sheet, traits.kind)) {
        mediator().addToBattle(banner, 5);
    }
    // Until this ends, 2 s plus entrySeconds later, neither flag is set, so tick does nothing and
    // the action alone moves the boss.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kEntryWait),
        engine::MoveBy::create(traits.entrySeconds, {0.0f, -traits.entryDrop}),
        engine::CallFunc::create([this] { attakcEnd(); })));
    return true;
}

BossPlane::~BossPlane() {
    // Torn down with its battle, the scene frees the gauge itself: taking it out now would
    // change the scene's children while the scene walks them.
    if (dead_ && mediator().getPlayScene() != nullptr) {
        if (engine::Sprite* frame = hpGaugeFrame_.get()) {
            frame->removeFromParentAndCleanup(true);
        }
        if (engine::ProgressTimer* gauge = hpGauge_.get()) {
            gauge->removeFromParentAndCleanup(true);
        }
        mediator().BoomBoom();
    }
    // traits_ is written only by initBoss, so this names the same sheet that was added there.
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheetFile());
    Singleton<AnimatePacker>::getInstance()->freeAnimations(kBannerAnimations);
}

std::string BossPlane::sheetFile() const {
    char file[32];
    std::snprintf(file, sizeof file, "bs_%d_%d.plist", traits_.sheet, traits_.kind);
    return file;
}

void BossPlane::attakcEnd() {
    GameDate::addFinger(kArrivalHint);
    // A fullHp_ other than 0 is what lets setReomve count damage, and it is the gauge's 100%.
    // Traits with 0 hp would leave the boss immune.
    fullHp_ = hp_;
    isCruising_ = true;

    engine::ProgressTimer* gauge =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("bossBar.png"));
    // Drains from the bottom up, keeping its top edge.
    gauge->setMidpoint({0.0f, 1.0f});
    gauge->setBarChangeRate({0.0f, 1.0f});
    gauge->setPercentage(100.0f);
    gauge->setPosition(445.0f, 435.0f);
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("bossHP.png");
    frame->setPosition(450.0f, 480.0f);
    if (engine::Node* scene = parent()) {
        scene->addChild(gauge, 5);
        scene->addChild(frame, 5);
    }
    // Held weakly because the layer may free them first; get() then gives null, which the users of
    // both test for.
    hpGauge_ = engine::WeakPtr<engine::ProgressTimer>(gauge);
    hpGaugeFrame_ = engine::WeakPtr<engine::Sprite>(frame);
}

void BossPlane::tick(float dt) {
    if (isCruising_) {
        cruise(dt);
    } else if (isBursting_) {
        burst(dt);
    }
}

// The turn test reads x before the move. With leftTurn 100 and a step of -1.5, x 99 flips the step
// and moves to 100.5, back inside. From more than one step outside it would flip again each frame,
// so the boss must arrive between its turns.
void BossPlane::cruise(float dt) {
    const float x = positionX();
    if (x <= traits_.leftTurn || x >= traits_.rightTurn) {
        stepX_ = -stepX_;
    }
    setPositionX(x + stepX_);
    phaseTime_ += dt;
    // Time alone does not start a burst: an overdue cruise goes on until x, as it was before this
    // move, lies in the window.
    if (phaseTime_ + engine::kTimeTolerance >= traits_.cruiseSeconds && x >= traits_.windowLeft &&
        x <= traits_.windowRight) {
        // The burst begins with the next tick; this one still ends with the cruise's fire.
        isCruising_ = false;
        isBursting_ = true;
        burstFlag_ = true;
        phaseTime_ = traits_.burstSeconds;
    }
    cruiseFire(dt);
}

void BossPlane::burst(float dt) {
    // Advanced before burstFire, so burstUpTo and burstFrom count the current frame.
    burstTime_ += dt;
    burstFire(dt);
    phaseTime_ -= dt;
    if (phaseTime_ <= engine::kTimeTolerance) {
        isBursting_ = false;
        isCruising_ = true;
        // Cleared before endBurst, so the closing shot sees a burst time of 0. burstShotTime_ is
        // left alone, and its remainder counts towards the next burst's first shot unless the boss
        // resets it.
        burstTime_ = 0.0f;
        endBurst();
    }
}

void BossPlane::cruiseFire(float dt) {
    volleyTime_ += dt;
    if (lapse(volleyTime_, traits_.volleyInterval)) {
        fireVolley();
    }
}

void BossPlane::burstFire(float dt) {
    burstShotTime_ += dt;
    if (lapse(burstShotTime_, traits_.burstShotInterval)) {
        fireBurstShot();
    }
}

bool BossPlane::burstUpTo(float seconds) const {
    return burstTime_ <= seconds + engine::kTimeTolerance;
}

bool BossPlane::burstFrom(float seconds) const {
    return burstTime_ + engine::kTimeTolerance >= seconds;
}

// Takes off one interval per call: 0.52 against 0.5 leaves 0.02 for the next round. After a long
// frame, 1.1 gives one shot now and one on the next call. A timer accepted just short of the
// interval ends slightly below 0.
bool BossPlane::lapse(float& timer, float interval) {
    if (timer + engine::kTimeTolerance < interval) {
        return false;
    }
    timer -= interval;
    return true;
}

engine::Rect BossPlane::getCollisionRect() const {
    return {positionX() - hitWidth_ / 2.0f, positionY() - hitHeight_ / 2.0f, hitWidth_, hitHeight_};
}

void BossPlane::setReomve(bool, float damage) {
    if (fullHp_ == 0.0f) {
        return;
    }
    hp_ -= damage;
    if (engine::ProgressTimer* gauge = hpGauge_.get()) {
        gauge->setPercentage(hp_ / fullHp_ * 100.0f);
    }
    // Further hits can still arrive after the fatal one; the dead_ test keeps the score and the
    // gift from being given twice.
    if (hp_ <= 0.0f && !dead_) {
        die();
    }
}

void BossPlane::die() {
    if (engine::Node* scene = parent()) {
        for (int i = 0; i < kExplosions; ++i) {
            // Offsets run from -100 to 99 across and -75 to 74 up. The blasts join the boss's
            // parent, so they outlast the boss.
            const float dx = static_cast<float>(randMod(200) - 100);
            const float dy = static_cast<float>(randMod(150) - 75);
            if (Explosion* blast =
                    Explosion::ExplosionInit(position() + engine::Vec2(dx, dy), kBossExplosion)) {
                scene->addChild(blast, 4);
            }
        }
    }
    mediator().addGift(kFinalGiftEvent);
    if (mediator().getPlayScene() != nullptr) {
        // Each axis has its own draw: 0.4 gives 15 + 6 = 21, before the player's shake option
        // scales it.
        const float across = kShakeLeast + kShakeLeast * GameRandom::unit();
        const float up = kShakeLeast + kShakeLeast * GameRandom::unit();
        const engine::Vec2 strength = engine::Vec2(across, up) * Options::current().shakeFactor();
        mediator().runOnBattle(Shake::create(kShakeSeconds, strength, true, 0));
    }
    GameDate::score = static_cast<int>(static_cast<float>(GameDate::score) + scoreValue_);
    // Tells the destructor that this was a defeat and not the battle being torn down.
    dead_ = true;
}

void BossPlane::launch(EnemySpriteModel* shot) {
    mediator().addEnemyBullet(shot);
}

// x and the heights are positions in the battle, not offsets from the boss as in shoot.
void BossPlane::column(int sheet, int kind, float x, std::initializer_list<float> heights,
                       float speed) {
    for (const float y : heights) {
        launch(BossBulletet::BBulletetInit(sheet, kind, {x, y}, 0.0f, 1, speed));
    }
}

// Without a hero the angle is 0, the one column uses for shots straight down.
float BossPlane::aimAngle() const {
    const std::optional<engine::Vec2> hero = mediator().heroPosition();
    return hero ? Common::getAngle(*hero, position()) : 0.0f;
}

float BossPlane::heroX() const {
    const std::optional<engine::Vec2> hero = mediator().heroPosition();
    return hero ? hero->x : positionX();
}

int BossPlane::randMod(int m) {
    return GameRandom::below(m);
}
