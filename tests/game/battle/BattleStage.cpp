#include "tests/game/battle/BattleStage.h"

#include <cmath>

#include "Classes/app/LoadingScene.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/StartScene.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/support/SharedState.h"

namespace battletest {

// The order matters: the first-run values must be in the store before the gold is read from it,
// and the gold is copied after the shared state is reset so that the reset cannot undo it. The
// settings are defaults except for the seed, which makes random choices repeat from test to test.
void resetGame() {
    engine::KeyValueStore::instance().close();
    StartScene::writeFirstRunValues();
    Common::setBoolForKey("isGuide", true);
    gametest::resetToLaunchState();
    GameDate::gold = Common::getIntegerForKey("Gold");
    GameSettings settings;
    settings.seed = kSeed;
    GameSettings::setCurrent(settings);
}

void clearGame() {
    mediator().freeCCArray();
    GameDate::init();
    // Set after init() so that the next test starts unfrozen and outside boss time even if this
    // one raised the flags.
    GameDate::isPause = false;
    GameDate::isBossTime = false;
    GameSettings::setCurrent({});
    engine::KeyValueStore::instance().close();
}

Play* enterBattle(harness::Headless& headless, int stage) {
    // Both values must stand before the loading scene is made, since they tell it where to go.
    GameDate::fStar = stage;
    GameDate::load = 1;
    // The way the shop leaves: the transition replaces the running scene.
    headless.run(engine::Scene::create());
    engine::Director::instance().replaceScene(LoadingScene::scene());
    // Returns at the first step on which a battle layer is found, within 60 steps, or one second.
    for (int step = 0; step < 60; ++step) {
        headless.step();
        if (Play* battle = headless.findFirst<Play>()) {
            return battle;
        }
    }
    return nullptr;
}

void releaseBattle(harness::Headless& headless) {
    headless.advance(2.25f);
}

void clearField() {
    Mediator& m = mediator();
    // Detaches the entities from the scene while the lists still name them; the lists are emptied
    // last, as the loop needs them to find what to remove.
    for (const engine::RefVector<EnemySpriteModel>* list :
         {&m.enemies(), &m.enemyFire(), &m.heroFire()}) {
        for (EnemySpriteModel* entity : *list) {
            entity->removeFromParentAndCleanup(true);
        }
    }
    m.freeCCArray();
}

Mediator& mediator() {
    return *Singleton<Mediator>::getInstance();
}

HeroPlane& hero() {
    // Needs a battle that has been entered, as the controller's pointer is dereferenced unchecked;
    // ui() has the same condition.
    return *mediator().getHeroPlane();
}

GameUI& ui() {
    return *mediator().getUI();
}

BossPlane* addStageBoss(int stage) {
    GameDate::fStar = stage;
    Mediator& m = mediator();
    // A new boss goes to the end of the list, so the old size is its index: with 3 enemies before,
    // it is at(3). If the list has not grown there was no boss for the stage. The stage number
    // stays changed afterwards.
    const std::size_t before = m.enemies().size();
    m.addBoss(0);
    return m.enemies().size() > before ? dynamic_cast<BossPlane*>(m.enemies().at(before)) : nullptr;
}

bool flyBossIn(harness::Headless& headless, BossPlane& boss) {
    for (int step = 0; step < 360 && boss.isEntering(); ++step) {
        headless.step();
    }
    // Asks the boss and not the step count, so an arrival on the very last of the 360 steps still
    // counts.
    return !boss.isEntering();
}

bool runBossToBurst(harness::Headless& headless, BossPlane& boss, float into) {
    // The limit of 1200 steps, 20 s, starts only after the arrival, which has its own 6 s.
    if (!flyBossIn(headless, boss)) {
        return false;
    }
    for (int step = 0; step < 1200 && !boss.isBursting(); ++step) {
        headless.step();
    }
    if (!boss.isBursting()) {
        return false;
    }
    headless.advance(into);
    return true;
}

// ---- Target

Target* Target::create(engine::Vec2 position, engine::Size size, int type, float hp,
                       const std::string& frame) {
    return engine::createAutoreleased<Target>(position, size, type, hp, frame);
}

bool Target::init(engine::Vec2 position, engine::Size size, int type, float hp,
                  const std::string& frame) {
    // Runs first so that the type, hit points and position set below are the ones that stay.
    myInit();
    if (!frame.empty()) {
        initWithSpriteFrameName(frame);
    }
    type_ = type;
    hp_ = hp;
    size_ = size;
    setPosition(position);
    return true;
}

void Target::tick(float) {
    ++ticks;
    engine::Vec2 next = position() + engine::Vec2(stepX_, stepY_);
    // The field wraps with a margin of 20 on each side, so the jump is the screen plus 40: a y of
    // -21 becomes 819 and an x of 501 becomes -19. Entities thus turn round just outside the
    // screen.
    if (wrap_) {
        if (next.y < -20.0f) {
            next.y += 840.0f;
        } else if (next.y > 820.0f) {
            next.y -= 840.0f;
        }
        if (next.x < -20.0f) {
            next.x += 520.0f;
        } else if (next.x > 500.0f) {
            next.x -= 520.0f;
        }
    }
    setPosition(next);
    // Last, so the callback sees the new position and the raised tick count.
    if (onTick) {
        onTick(*this);
    }
}

// Built from size_ alone, so neither the picture nor the rotation changes it. A 60 × 50 box at
// (100, 400) has its corner at (70, 375).
engine::Rect Target::getCollisionRect() const {
    return {positionX() - size_.width / 2.0f, positionY() - size_.height / 2.0f, size_.width,
            size_.height};
}

void Target::setReomve(bool consumed, float damage) {
    if (recordHits) {
        hits.push_back({consumed, damage});
    }
    if (!consumed) {
        hp_ -= damage;
    }
    // A consumed hit costs no hit points but ends a target that is not durable. Being durable does
    // not help against damage: hit points at 0 or below still kill. Only the flag is set here; the
    // entity stays in its list.
    if ((consumed && !durable) || hp_ <= 0.0f) {
        dead_ = true;
    }
}

// ---- Busy screen

void fillBusyScreen(int enemyShots, int heroShots, int enemies, bool turned) {
    Mediator& m = mediator();
    // Places and steps come from the index by remainders, so each run builds the same screen. Shot
    // 9 starts at (333, 477) and moves by (2, -2).
    for (int i = 0; i < enemyShots; ++i) {
        const engine::Vec2 at(static_cast<float>((i * 37) % 480),
                              static_cast<float>((i * 53) % 800));
        Target* shot = Target::create(at, {10.0f, 10.0f}, -1, 1.0e9f, "ebullets_0.png");
        const engine::Vec2 step(static_cast<float>(i % 5) - 2.0f,
                                -2.0f - static_cast<float>(i % 3));
        shot->setStep(step, true);
        if (turned) {
            // Degrees from straight down: a step of (0, -2) gives 0 and (2, -2) gives 45. The
            // factor turns radians into degrees.
            shot->setRotation(std::atan2(step.x, -step.y) * 57.29578f);
        }
        // No attack, a billion hit points, durable and unrecorded: the shots go on colliding
        // without being used up, and the hit record does not grow.
        shot->setAttack(0.0f);
        shot->durable = true;
        shot->recordHits = false;
        m.addEnemyBullet(shot);
    }
    for (int i = 0; i < heroShots; ++i) {
        const engine::Vec2 at(static_cast<float>(60 + (i * 41) % 360),
                              static_cast<float>((i * 97) % 800));
        Target* shot = Target::create(at, {15.0f, 20.0f}, 0, 1.0e9f, "0_bullet_0.png");
        shot->setStep({0.0f, 9.0f}, true);
        shot->durable = true;
        shot->recordHits = false;
        m.addHeroBullet(shot);
    }
    for (int i = 0; i < enemies; ++i) {
        const engine::Vec2 at(static_cast<float>((i * 71) % 480),
                              450.0f + static_cast<float>((i * 29) % 300));
        Target* enemy = Target::create(at, {60.0f, 50.0f}, -1, 1.0e9f, "enemy_1_0.png");
        // Even ones drift right and odd ones left, so they pass through each other. They are not
        // durable and rely on their hit points to last.
        enemy->setStep({i % 2 == 0 ? 1.5f : -1.5f, 0.0f}, true);
        enemy->recordHits = false;
        m.addESprite(enemy, 0);
    }
}

}  // namespace battletest
