/*
 * Flies the hero's plane by touch and keys, fires its volleys and runs the timed boost, shield and
 * magnet. Touch and keys both end in flyTo, which clamps the position and carries the muzzle flash
 * along. The stored level of the current shot type gives a step, the step gives a number of
 * streams, and addBulletTick fires that many entries of streams_ through the Mediator. Because
 * these values build on each other, a change of type or level has to update the step before the
 * stream count, and the centre stream last.
 */
#include "Classes/battle/hero/HeroPlane.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/hero/HeroBullet.h"
#include "Classes/battle/hero/HeroPlaneWing.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/foundation/StoredLevel.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/NumberNode.h"
#include "Classes/tools/Tip.h"
#include "engine/action/Actions.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/FixedStep.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"

namespace {

using Streams = std::array<BulletStream, HeroPlane::kStreams>;

// Per shot type: where each of the seven streams leaves the plane, and its angle.
constexpr std::array<Streams, HeroPlane::kShotTypes> kStreamTable{{
    {{{-35, -20, 0},
      {35, -20, 0},
      {-15, 10, 0},
      {15, 10, 0},
      {0, 35, 0},
      {-50, -50, 0},
      {50, -50, 0}}},
    {{{-25, -30, -10},
      {25, -30, 10},
      {-15, 20, 0},
      {15, 20, 0},
      {-40, -60, -10},
      {40, -60, 10},
      {0, 60, 0}}},
    {{{-20, -20, 15},
      {20, -20, -15},
      {-40, -20, -15},
      {40, -20, 15},
      {0, 20, 0},
      {-25, 20, 0},
      {25, 20, 0}}},
    {{{-25, -30, -10},
      {25, -30, 10},
      {-15, 20, 0},
      {15, 20, 0},
      {-40, -60, -10},
      {40, -60, 10},
      {0, 60, 0}}},
}};

// The image variant of each stream in the full volley.
constexpr std::array<std::array<int, HeroPlane::kStreams>, HeroPlane::kShotTypes> kStreamSprites{{
    {1, 1, 0, 0, 1, 0, 0},
    {1, 1, 0, 0, 0, 0, 1},
    {1, 1, 0, 0, 0, 1, 1},
    {1, 1, 0, 0, 0, 0, 1},
}};

// Indexed by the step from stepForLevel; steps above 3 get kFullVolley instead.
constexpr std::array<int, 4> kStreamsByStep{3, 4, 5, 7};
// Above the seven real streams on purpose: addBulletTick reads any count over kStreams as all
// seven streams with their own image variants.
constexpr int kFullVolley = 9;
// Entry 0 is the price of going from level 1 to 2, entry 7 that of going from 8 to 9.
constexpr std::array<int, 8> kShotPrices{500, 1000, 1500, 2500, 4000, 5500, 7000, 8000};

constexpr BulletStream kCentreStream{0, 20, 0};
// The boost and magnet clocks start at minus their length and run up to 0, while the shield clock
// runs from 0 up to shieldDuration_.
constexpr float kBoostSeconds = 5.0f;
constexpr float kMagnetSeconds = 6.0f;
constexpr float kClockInterval = 1.0f / 30.0f;
constexpr float kFireInterval = 0.2f;
constexpr int kTintTag = 1;
// Points per step while a direction is held: the width of the screen in a second.
constexpr float kKeySpeed = 8.0f;
// One over the square root of two: each axis then moves about 5.66 points, which makes 8 along the
// diagonal.
constexpr float kDiagonal = 0.70710678f;
const engine::Size kScreen{480.0f, 800.0f};

Mediator* mediator() {
    return Singleton<Mediator>::getInstance();
}

void showShotLevel(int count, int type) {
    mediator()->showShotLevel(count, type);
}

std::string levelKey(int type) {
    char key[16];
    std::snprintf(key, sizeof key, "B_lv_%d", type);
    return key;
}

// In types 1 and 3 the fifth stream sits on the left and the sixth is its mirror image, so five
// streams would be lopsided and streamsForStep makes them six. In types 0 and 2 the fifth stream
// is the centre one.
bool isAngledType(int type) {
    return type == 1 || type == 3;
}

}  // namespace

HeroPlane* HeroPlane::spriteInit() {
    return engine::createWith<HeroPlane>([](HeroPlane& plane) { return plane.myInit(); });
}

bool HeroPlane::myInit() {
    shieldOn_ = false;
    initWithSpriteFrameName("hplane.png");
    setPosition(240.0f, 150.0f);

    AnimatePacker* animations = Singleton<AnimatePacker>::getInstance();
    engine::Sprite* tail = engine::Sprite::createWithSpriteFrameName("tail_0.png");
    tail->setPosition(51.0f, 0.0f);
    addChild(tail);
    if (engine::Animate* exhaust = animations->getAnimate("tail")) {
        tail->runAction(engine::RepeatForever::create(exhaust));
    }

    muzzleFlash_ = engine::Sprite::createWithSpriteFrameName("hfire_0.png");
    muzzleFlash_->setPosition(240.0f, 160.0f);
    muzzleFlash_->setVisible(false);
    // The flash belongs to the battle layer, not to the plane, so it doesn't follow by itself:
    // flyTo has to move it and canVisible has to hide it.
    mediator()->addToBattle(muzzleFlash_.get(), 4);

    // The hit box is smaller than the image: one of 100 by 80 points would give a box of 40 by 48.
    hitWidth_ = 0.4f * contentSize().width;
    hitHeight_ = 0.6f * contentSize().height;
    // Half a second per stored level on top of five: level 0 gives 5 s, level 4 gives 7 s, level 9
    // gives 9.5 s.
    shieldDuration_ = static_cast<float>(readStoredLevel("protectTiem", 0, 9, 0)) * 0.5f + 5.0f;
    for (int type = 0; type < kShotTypes; ++type) {
        shotLevels_[type] = readStoredLevel(levelKey(type), 1, kMaxLevel, 1);
    }

    boostOn_ = false;
    boostTime_ = 0.0f;
    magnetTime_ = 0.0f;
    shieldTime_ = 0.0f;
    soundTime_ = 0.0f;
    leftWing_ = nullptr;
    rightWing_ = nullptr;
    if (GameDate::enemyNum > 0) {
        // Three wing plane models exist; a larger choice flies the last one.
        const int kind = std::min(GameDate::enemyNum, 3) - 1;
        leftWing_ = HeroPlaneWing::spriteInit(kind, 1, 1);
        rightWing_ = HeroPlaneWing::spriteInit(kind, 1, -1);
        addChild(leftWing_, 1);
        addChild(rightWing_, 1);
    }

    countStep_ = 0;
    // No valid type yet, so that changeBullet(0) below doesn't return early as "same type" and
    // leave the streams unfilled.
    shotType_ = -1;
    streamCount_ = 3;
    // Reads the level of type 0 directly, since shotType_ is still -1 at this point.
    countStep_ = stepForLevel(shotLevels_[0]);
    if (countStep_ > 0) {
        streamCount_ = kStreamsByStep[countStep_];
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    touchListener_ = listener;
    listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    // A cancelled touch has to free steeringTouch_ too, or onTouchBegan would refuse every later
    // finger.
    listener->onTouchCancelled = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);

    changeBullet(0);
    showShotLevel(shotLevels_[0], 0);
    return true;
}

HeroPlane::~HeroPlane() {
    // The magnet's clock dies with the plane; a flag left on would pull pick-ups forever in the
    // next battle.
    if (GameDate::isMagnet && magnetTime_ < 0.0f) {
        GameDate::isMagnet = false;
    }
}

// Until this call the plane can be steered but its flash is hidden and its guns are silent.
void HeroPlane::start() {
    muzzleFlash_->setVisible(true);
    if (engine::Animate* flame = Singleton<AnimatePacker>::getInstance()->getAnimate("fire")) {
        muzzleFlash_->runAction(engine::RepeatForever::create(flame));
    }
    schedule([this](float dt) { addBulletTick(dt); }, kFireInterval, "addBulletTick");
}

void HeroPlane::tick(float) {
    const engine::EventDispatcher& keys = engine::Director::instance().eventDispatcher();
    const auto held = [&keys](engine::KeyCode key) { return keys.isKeyDown(key) ? 1.0f : 0.0f; };
    // Opposite keys held together cancel out to 0 on their axis.
    engine::Vec2 heading(held(engine::KeyCode::Right) - held(engine::KeyCode::Left),
                         held(engine::KeyCode::Up) - held(engine::KeyCode::Down));
    if (heading.x == 0.0f && heading.y == 0.0f) {
        return;
    }
    if (heading.x != 0.0f && heading.y != 0.0f) {
        heading = heading * kDiagonal;  // As fast on a diagonal as straight.
    }
    flyTo(positionX() + heading.x * kKeySpeed, positionY() + heading.y * kKeySpeed);
}

void HeroPlane::flyTo(float x, float y) {
    // The whole plane centre stays on the screen: a drag past an edge would lose it there.
    x = std::clamp(x, 0.0f, kScreen.width);
    y = std::clamp(y, 0.0f, kScreen.height);
    setPosition(x, y);
    muzzleFlash_->setPosition(x, y + 10.0f);
}

engine::Rect HeroPlane::getCollisionRect() const {
    return engine::Rect::centredOn(position(), {hitWidth_, hitHeight_});
}

void HeroPlane::hurt(float damage) {
    // Returns before the flash and before hurtHud, so a shielded plane loses nothing.
    if (shieldOn_) {
        return;
    }
    // One flash at a time: a plane rammed every frame would pile them up.
    stopActionByTag(kTintTag);
    engine::Action* flash =
        engine::Sequence::create(engine::TintTo::create(0.25f, {200, 0, 0}),
                                 engine::TintTo::create(0.25f, engine::Color3B::white()));
    // The tag lets the next hit stop this flash. A flash cut off halfway leaves a partial tint,
    // which the new one fades back to white at its end.
    flash->setTag(kTintTag);
    runAction(flash);
    mediator()->hurtHud(damage);
}

void HeroPlane::canVisible(bool visible) {
    setVisible(visible);
    muzzleFlash_->setVisible(visible);
}

// ---- Touch

bool HeroPlane::onTouchBegan(const engine::Touch& touch) {
    // One finger steers; a second one resting on the glass must not make the plane jump.
    if (steeringTouch_ >= 0) {
        return false;
    }
    steeringTouch_ = touch.id();
    touchX_ = touch.location().x;
    touchY_ = touch.location().y;
    return true;
}

void HeroPlane::onTouchMoved(const engine::Touch& touch) {
    if (touch.id() != steeringTouch_) {
        return;
    }
    // Moves by the finger's travel, not to the finger: a drag from x 100 to 110 shifts the plane
    // 10 points right, wherever the finger rests.
    flyTo(positionX() + (touch.location().x - touchX_),
          positionY() + (touch.location().y - touchY_));
    // Updated even when flyTo clamps, so at an edge the plane turns back as soon as the finger
    // does.
    touchX_ = touch.location().x;
    touchY_ = touch.location().y;
}

void HeroPlane::onTouchEnded(const engine::Touch& touch) {
    if (touch.id() == steeringTouch_) {
        steeringTouch_ = -1;
    }
}

// Lets a finger that is already down start steering. The claimed touch goes through onTouchBegan,
// which takes its present location as the reference, so the plane doesn't jump. Nothing changes
// while another finger steers or when the claim yields no touch.
void HeroPlane::takeOverTouch(int touchId) {
    if (steeringTouch_ >= 0 || touchListener_ == nullptr) {
        return;
    }
    const engine::Touch* touch =
        engine::Director::instance().eventDispatcher().claimTouch(touchListener_, touchId);
    if (touch != nullptr) {
        onTouchBegan(*touch);
    }
}

// ---- Fire

void HeroPlane::addBulletTick(float dt) {
    // Measured from the plane's centre plus the full hit box height, so the table's offsets count
    // from a point above the box.
    const engine::Vec2 origin(positionX(), positionY() + hitHeight_);
    const bool full = streamCount_ > kStreams;
    const int streams = full ? kStreams : streamCount_;
    for (int i = 0; i < streams; ++i) {
        const BulletStream& s = streams_[i];
        const engine::Vec2 from =
            origin + engine::Vec2(static_cast<float>(s.dx), static_cast<float>(s.dy));
        // Short of the full volley all streams use image variant 0.
        mediator()->addHeroBullet(HeroBullet::HBulletInit(shotType_, full ? streamSprites_[i] : 0,
                                                          from, static_cast<float>(s.angle),
                                                          shotAttack_));
    }
    soundTime_ += dt;
    if (soundTime_ + engine::kTimeTolerance >= kFireInterval) {
        soundTime_ = 0.0f;
        Common::playEffect("bullet.ogg");
    }
}

// Price of leaving the given level; 0 for levels outside 1 to 8.
int HeroPlane::shotPrice(int level) {
    if (level < 1 || level > static_cast<int>(kShotPrices.size())) {
        return 0;
    }
    return kShotPrices[level - 1];
}

// Levels below 3 give step 0, 3 to 5 step 1, 6 to 8 step 2 and 9 up step 3, which means 3, 4, 5
// and 7 streams before a boost.
int HeroPlane::stepForLevel(int level) {
    if (level >= 9) {
        return 3;
    }
    if (level >= 6) {
        return 2;
    }
    return level >= 3 ? 1 : 0;
}

int HeroPlane::streamsForStep(int step) const {
    // A boost can lift the step past the table: level 9 with one extra is step 4 and gets the full
    // volley, while level 4 with one extra is step 2 and gets 5.
    const int count = step > 3 ? kFullVolley : kStreamsByStep[std::max(step, 0)];
    return count == 5 && isAngledType(shotType_) ? 6 : count;
}

void HeroPlane::recomputeStep() {
    countStep_ = stepForLevel(currentLevel());
}

void HeroPlane::changeBPoint() {
    // Entry 2 of each table is the left one of a pair. With three streams its partner doesn't
    // fire, so the shot moves to the centre. Run this again after any change of streamCount_ or
    // streams_.
    streams_[2] = streamCount_ < 4 ? kCentreStream : kStreamTable[shotType_][2];
}

void HeroPlane::changeBullet(int type) {
    if (type == shotType_ || type < 0 || type >= kShotTypes) {
        return;
    }
    // Set first, because the stream count and the centre stream worked out below depend on it.
    shotType_ = type;
    recomputeStep();
    // With no extra this sets the plain count for the new type, so a running boost loses its added
    // streams.
    addBullet(0);
    // Level 1 hits for 15, level 4 for 24. upDateBullet repeats this formula, so change both
    // together.
    shotAttack_ = 15.0f + 3.0f * static_cast<float>(currentLevel() - 1);
    if (streamCount_ == 5 && isAngledType(type)) {
        streamCount_ = 6;
    } else if (streamCount_ == 6 && !isAngledType(type)) {
        streamCount_ = 5;
    }
    streamSprites_ = kStreamSprites[type];
    // Overwrites all seven entries, including the one changeBPoint set inside addBullet, hence the
    // second call below.
    streams_ = kStreamTable[type];
    changeBPoint();
    showShotLevel(0, type);
}

void HeroPlane::addBullet(int extra) {
    // Counted from countStep_, not from the present count, so repeated boosts don't add up; they
    // restart the five seconds.
    streamCount_ = streamsForStep(countStep_ + std::max(extra, 0));
    boostTime_ = -kBoostSeconds;
    // Keeps the timer from being scheduled again while it already runs.
    if (!boostOn_) {
        boostOn_ = true;
        schedule([this](float dt) { doubleBulletTime(dt); }, kClockInterval, "doubleBulletTime");
    }
    changeBPoint();
    if (streamCount_ > currentLevel()) {
        showShotLevel(streamCount_, 0);
    }
    if (currentLevel() <= 8) {
        GameDate::addFinger(1);
    }
}

void HeroPlane::doubleBulletTime(float dt) {
    boostTime_ += dt;
    if (boostTime_ + engine::kTimeTolerance < 0.0f) {
        return;
    }
    // The boost left countStep_ alone, so the plain count can be worked out from it again.
    streamCount_ = streamsForStep(countStep_);
    boostTime_ = 0.0f;
    boostOn_ = false;
    changeBPoint();
    showShotLevel(currentLevel(), 0);
    unschedule("doubleBulletTime");
}

void HeroPlane::upDateBullet(int, int mode) {
    if (mode != 0) {
        return;
    }
    const int level = currentLevel();
    if (level < kMaxLevel) {
        const int price = shotPrice(level);
        engine::Node* battle = parent();
        // The gold goes first and the level rises only if that succeeded; otherwise a tip is shown
        // when there is a parent to hold it.
        if (!GameDate::spendGold(price)) {
            if (battle != nullptr) {
                battle->addChild(Tip::create(0), 10);
            }
        } else {
            shotLevels_[shotType_] = level + 1;
            NumberNode::showSpentGold(battle, price, {240.0f, 700.0f});
            // Saved at once under the key that myInit reads, so the next plane starts with the new
            // level.
            Common::setIntegerForKey(levelKey(shotType_), level + 1, true);
            Common::finish();
        }
    }
    shotAttack_ = 15.0f + 3.0f * static_cast<float>(currentLevel() - 1);
    // Has to precede addBullet, which builds the count from countStep_. Both also run when nothing
    // was bought, which ends a boost's extra streams.
    recomputeStep();
    addBullet(0);
}

// ---- Shield, magnet, wings

void HeroPlane::addProtect() {
    if (shieldOn_) {
        // A second shield while one is up restarts its time and adds no second ring.
        shieldTime_ = 0.0f;
        return;
    }
    engine::Sprite* ring = engine::Sprite::create("protect.png");
    ring->setPosition(50.0f, 25.0f);
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.5f, 360.0f)));
    addChild(ring, 3, kShieldTag);
    shieldOn_ = true;
    setVisible(true);
    schedule([this](float dt) { protectTick(dt); }, kClockInterval, "protectTick");
}

void HeroPlane::protectTick(float dt) {
    shieldTime_ += dt;
    if (shieldTime_ + engine::kTimeTolerance < shieldDuration_) {
        return;
    }
    shieldOn_ = false;
    shieldTime_ = 0.0f;
    unschedule("protectTick");
    // The ring's image stays for the next shield; the transition frees it with the battle.
    removeChildByTag(kShieldTag, true);
}

// Serves both as the pick-up's effect and as its own timer callback. The call that finds the
// magnet off ignores value, switches it on and starts the clock at -6; each call while it is on
// adds value to the clock.
void HeroPlane::getPropItem(float value) {
    if (GameDate::isMagnet) {
        magnetTime_ += value;
        if (magnetTime_ + engine::kTimeTolerance >= 0.0f) {
            // Back at 0, which tells the destructor that this plane has no magnet running.
            magnetTime_ = 0.0f;
            GameDate::isMagnet = false;
            unschedule("getPropItem");
        }
        return;
    }
    GameDate::isMagnet = true;
    magnetTime_ = -kMagnetSeconds;
    schedule([this](float dt) { getPropItem(dt); }, kClockInterval, "getPropItem");
}

void HeroPlane::addWing() {
    for (HeroPlaneWing* wing : {leftWing_, rightWing_}) {
        // Both wings are null when the battle began without a wing choice.
        if (wing != nullptr) {
            wing->moreBullet();
        }
    }
}
