/*
 * Drives a heavy plane through one queued action: fly in, open fire, cease fire, drop. tick calls
 * the derived class's fire only while firing_ is on. For that method there are two ready patterns,
 * sweepCross and ringBursts, which time themselves with clockRings and hand their shots to the
 * Mediator.
 */
#include "Classes/battle/enemies/BigEnemy.h"

#include <cstdio>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/enemies/EnemyBullet.h"
#include "Classes/battle/entity/Explosion.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/GameRandom.h"
#include "engine/action/Actions.h"
#include "engine/core/FixedStep.h"

namespace {
constexpr float kDropAfterFiring = -500.0f;
constexpr int kRingShots = 9;

Mediator* mediator() {
    return Singleton<Mediator>::getInstance();
}
}  // namespace

void BigEnemy::setUp(int tier, engine::Vec2 start, const Build& build) {
    myInit();
    type_ = EntityType::kHeavy;
    firing_ = false;
    char frame[32];
    std::snprintf(frame, sizeof frame, "enemys_%d_%d.png", tier, build.image);
    initWithSpriteFrameName(frame);
    setPosition(start);
    hitWidth_ = 0.9f * contentSize().width;
    hitHeight_ = 0.7f * contentSize().height;
    hp_ = build.hp;
    // The same callback stands here twice because attakcEnd toggles: the first opens fire, the
    // second ends it fireWindow seconds later. An extra call from elsewhere would swap their
    // meaning.
    runAction(
        engine::Sequence::create(engine::MoveBy::create(build.entryTime, {0.0f, -build.entryDrop}),
                                 engine::CallFunc::create([this] { attakcEnd(); }),
                                 engine::DelayTime::create(build.fireWindow),
                                 engine::CallFunc::create([this] { attakcEnd(); }),
                                 engine::MoveBy::create(1.0f, {0.0f, kDropAfterFiring})));
}

// Clears the clock and drops the overshoot: 0.52 against a period of 0.5 restarts from 0, not from
// 0.02.
bool BigEnemy::clockRings(float& clock, float dt, float period) {
    clock += dt;
    if (clock + engine::kTimeTolerance < period) {
        return false;
    }
    clock = 0.0f;
    return true;
}

void BigEnemy::tick(float dt) {
    if (firing_) {
        fire(dt);
    }
    // A full box height below the screen it dies without a pick-up or explosion.
    if (positionY() + hitHeight_ < 0.0f) {
        dead_ = true;
    }
}

engine::Rect BigEnemy::getCollisionRect() const {
    return engine::Rect::centredOn(position(), {hitWidth_, hitHeight_});
}

// No once-only guard: every hit that finds it spent drops and explodes again.
void BigEnemy::setReomve(bool, float damage) {
    hp_ -= damage;
    if (hp_ > 0.0f) {
        return;
    }
    dead_ = true;
    mediator()->addProp(3 + GameRandom::below(8), position());
    if (engine::Node* layer = parent()) {
        if (Explosion* explosion = Explosion::ExplosionInit(position(), 2)) {
            layer->addChild(explosion, 4);
        }
    }
    Common::playEffect("enemyBoom2.ogg");
}

void BigEnemy::attakcEnd() {
    firing_ = !firing_;
}

void BigEnemy::sweepCross(float dt, float sweepStep) {
    if (!clockRings(fireTime_, dt, 0.2f)) {
        return;
    }
    // The limit is tested after the step, so the angle can pass it: steps of 20 go 20, 40, 60, 80,
    // 100, then back to 80.
    if (sweepBack_) {
        sweepAngle_ -= sweepStep;
        if (sweepAngle_ <= 0.0f) {
            sweepBack_ = false;
        }
    } else {
        sweepAngle_ += sweepStep;
        if (sweepAngle_ >= 90.0f) {
            sweepBack_ = true;
        }
    }
    for (const float arm : {0.0f, 90.0f, 180.0f, 270.0f}) {
        mediator()->addEnemyBullet(
            EnemyBullet::EBulletInit(2, position(), sweepAngle_ + arm, 1, 5.0f));
    }
}

// The clock is the caller's, but shotCount_ and ringBase_ are shared, so two clocks in one plane
// would mix their counts.
void BigEnemy::ringBursts(float& clock, float dt, int kind) {
    if (!clockRings(clock, dt, 0.5f)) {
        return;
    }
    ++shotCount_;
    // From -30 to -16, drawn once per ring so that the nine shots stay 40 degrees apart and close
    // the circle.
    const float jitter = static_cast<float>(GameRandom::below(15) - 30);
    for (int k = 0; k < kRingShots; ++k) {
        mediator()->addEnemyBullet(EnemyBulletet2::eBulletetInit(
            kind, 0, position(), 40.0f * static_cast<float>(k) + jitter + ringBase_, 1, 5.0f));
    }
    if (shotCount_ >= 3) {
        // From -1.8 the clock needs 1.8 + 0.5 = 2.3 s to ring again. This has to follow
        // clockRings, which sets it to 0.
        clock = -1.8f;
        shotCount_ = 0;
        ringBase_ = static_cast<float>(GameRandom::below(360));
    }
}
