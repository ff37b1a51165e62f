#include "Classes/battle/Mediator.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <optional>

#include "Classes/battle/Play.h"
#include "Classes/battle/hero/Boom.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/overlays/GameUI.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/foundation/Options.h"
#include "Classes/tools/GameRandom.h"
#include "Classes/tools/ShotOutline.h"
#include "engine/base/RefPtr.h"
#include "engine/core/FixedStep.h"

const float gTime[10] = {30.0f,  60.0f,  90.0f,  120.0f, 150.0f,
                         180.0f, 210.0f, 240.0f, 270.0f, 300.0f};
const float gLv[5] = {1.0f, 1.0f, 0.8f, 0.6f, 0.4f};

namespace {
// Room for a busy screen, so that neither the lists nor the removal notes grow during a pass.
constexpr std::size_t kListCapacity = 1024;

bool isBossEvent(int index) {
    return index == 1 || index == 4 || index == 8;
}

// Ticks each entity the list held when the pass began (a tick may add to the list or, by
// freeing, shorten it), notes the dead in `dead` and hands each living one to `meet`.
template <typename Meet>
void tickEach(engine::RefVector<EnemySpriteModel>& list, std::vector<std::size_t>& dead, float dt,
              Meet meet) {
    dead.clear();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        EnemySpriteModel* entity = list.at(i);
        entity->tick(dt);
        if (entity->isDead()) {
            dead.push_back(i);
            continue;
        }
        meet(entity);
    }
}
}  // namespace

Mediator::Mediator() {
    for (engine::RefVector<EnemySpriteModel>* list : {&enemies_, &enemyFire_, &heroFire_}) {
        list->reserve(kListCapacity);
    }
    for (std::vector<std::size_t>* noted : {&deadHeroFire_, &deadEnemies_, &deadEnemyFire_}) {
        noted->reserve(kListCapacity);
    }
}

void Mediator::addPlayScene(Play* scene) {
    scene_ = engine::WeakPtr<Play>(scene);
    hero_ = {};
    ui_ = {};
    if (scene != nullptr) {
        // The HUD first: the hero shows its shot level on it while it builds itself.
        if (GameUI* ui = GameUI::gameUI()) {
            ui_ = engine::WeakPtr<GameUI>(ui);
            scene->addChild(ui, 5);
        }
        if (HeroPlane* hero = HeroPlane::spriteInit()) {
            hero_ = engine::WeakPtr<HeroPlane>(hero);
            scene->addChild(hero, 4);
        }
    }
    eventIndex_ = 0;
    bossCount_ = 0;
    tier_ = tierFor(GameDate::fStar);
    damageFactor_ = gLv[tier_];
    waveInterval_ = 3.35f;
    giftPhase_ = false;
    giftTime_ = 0.0f;
    giftSpawnTime_ = 0.0f;
    giftLayout_ = 0;
}

void Mediator::init() {
    // A fixed seed replays a battle exactly (headless runs, tests); otherwise the clock.
    const std::optional<std::uint32_t>& fixed = GameSettings::current().seed;
    GameRandom::seed(fixed ? static_cast<long>(*fixed) : static_cast<long>(std::time(nullptr)));
    waveTime_ = 5.0f;
    eventTime_ = 0.0f;
    lastPattern_ = 0;
    waveCount_ = 1.0f;
    GameDate::isPause = true;
}

void Mediator::forgetPlayScene(const Play* scene) {
    if (scene_.get() == scene) {
        scene_ = {};
        hero_ = {};
        ui_ = {};
    }
}

HeroPlane* Mediator::getHeroPlane() const {
    return hero_.get();
}

Play* Mediator::getPlayScene() const {
    return scene_.get();
}

GameUI* Mediator::getUI() const {
    return ui_.get();
}

std::optional<engine::Vec2> Mediator::heroPosition() const {
    if (const HeroPlane* hero = hero_.get()) {
        return hero->position();
    }
    return std::nullopt;
}

void Mediator::showScore() const {
    if (GameUI* ui = ui_.get()) {
        ui->addGold(0);
    }
}

void Mediator::showShotLevel(int count, int type) const {
    if (GameUI* ui = ui_.get()) {
        ui->setMaxCount(count, type);
    }
}

void Mediator::hurtHud(float damage) const {
    if (GameUI* ui = ui_.get()) {
        ui->hurt(damage);
    }
}

void Mediator::addToHud(engine::Node* node, int z) const {
    if (GameUI* ui = ui_.get()) {
        ui->addChild(node, z);
    }
}

void Mediator::addToBattle(engine::Node* node, int z) const {
    if (Play* scene = scene_.get()) {
        scene->addChild(node, z);
    }
}

void Mediator::runOnBattle(engine::Action* action) const {
    if (Play* scene = scene_.get()) {
        scene->runAction(action);
    }
}

void Mediator::boostHeroShot(int steps) const {
    if (HeroPlane* hero = hero_.get()) {
        hero->addBullet(steps);
    }
}

void Mediator::changeHeroShot(int type) const {
    if (HeroPlane* hero = hero_.get()) {
        hero->changeBullet(type);
    }
}

void Mediator::extendHeroMagnet(float value) const {
    if (HeroPlane* hero = hero_.get()) {
        hero->getPropItem(value);
    }
}

void Mediator::shieldHero() const {
    if (HeroPlane* hero = hero_.get()) {
        hero->addProtect();
    }
}

void Mediator::spreadHeroWings() const {
    if (HeroPlane* hero = hero_.get()) {
        hero->addWing();
    }
}

void Mediator::tick(float dt) {
    if (GameDate::isPause) {
        return;
    }
    // The hero is looked up again before every use below: an entity's tick may free it.
    HeroPlane* hero = hero_.get();
    if (hero != nullptr) {
        hero->tick(dt);
    }

    // Hero fire against enemies. Dead flags are not read here: a shot that strikes two
    // enemies hits both, and an enemy killed earlier this frame still absorbs shots.
    tickEach(heroFire_, deadHeroFire_, dt, [this](EnemySpriteModel* shot) {
        const engine::Rect shotRect = shot->getCollisionRect();
        const std::size_t targets = enemies_.size();
        for (std::size_t j = 0; j < targets && j < enemies_.size(); ++j) {
            EnemySpriteModel* enemy = enemies_.at(j);
            if (enemy->getType() != EntityType::kUntouchable &&
                shotRect.intersectsRect(enemy->getCollisionRect())) {
                shot->setReomve(true, 0.0f);
                enemy->setReomve(false, shot->getAttackHP() * damageFactor_);
            }
        }
    });
    removeNoted(heroFire_, deadHeroFire_);

    hero = hero_.get();
    const engine::Rect heroRect = hero != nullptr ? hero->getCollisionRect() : engine::Rect();

    // Enemies against the hero: a big enemy or a boss is a wall, anything else a ram.
    tickEach(enemies_, deadEnemies_, dt, [&](EnemySpriteModel* enemy) {
        // Looked up again for every contact: an entity's tick may have freed the hero.
        hero = hero_.get();
        if (hero != nullptr && enemy->getCollisionRect().intersectsRect(heroRect)) {
            if (enemy->getType() == EntityType::kHeavy) {
                enemy->setReomve(false, 10.0f);
                hero->hurt(999.0f);
            } else {
                enemy->setReomve(false, 50.0f);
                hero->hurt(enemy->getAttackHP());
            }
        }
    });

    // Enemy fire and pick-ups against the hero.
    tickEach(enemyFire_, deadEnemyFire_, dt, [&](EnemySpriteModel* fire) {
        hero = hero_.get();
        if (hero != nullptr && fire->getCollisionRect().intersectsRect(heroRect)) {
            hero->hurt(fire->getAttackHP());
            fire->setReomve(true, 0.0f);
        }
    });
    removeNoted(enemyFire_, deadEnemyFire_);
    removeNoted(enemies_, deadEnemies_);

    runClocks(dt);
}

void Mediator::removeNoted(engine::RefVector<EnemySpriteModel>& list,
                           std::vector<std::size_t>& noted) {
    // From the back, so that the indices still to go stay valid.
    for (auto it = noted.rbegin(); it != noted.rend(); ++it) {
        if (*it >= list.size()) {
            continue;
        }
        // Detach while the list still holds it: the detach may be the scene's last reference.
        list.at(*it)->removeFromParentAndCleanup(true);
        list.erase(*it);
    }
    noted.clear();
}

void Mediator::runClocks(float dt) {
    if (giftPhase_) {
        addGift(dt);
        return;
    }
    if (GameDate::isBossTime) {
        return;
    }
    runWaveClock(dt);
    runTimetable(dt);
}

void Mediator::runWaveClock(float dt) {
    waveTime_ += dt;
    // Within the clocks' tolerance: 201 frames of 1/60 s sum to a hair under 3.35 s.
    if (waveTime_ + engine::kTimeTolerance < waveInterval_) {
        return;
    }
    int pattern = 0;
    do {
        pattern = GameRandom::below(tier_ + 9);
    } while (pattern == lastPattern_);
    lastPattern_ = pattern;
    addEPlane(pattern, 1);
}

void Mediator::runTimetable(float dt) {
    eventTime_ += dt;
    // A battle ends before the last entry; past it the timetable simply stops.
    if (eventIndex_ >= static_cast<int>(std::size(gTime)) || eventTime_ < gTime[eventIndex_]) {
        return;
    }
    const int event = eventIndex_++;
    if (isBossEvent(event)) {
        ++bossCount_;
        waveInterval_ -= 0.25f;
        addBoss(bossCount_);
    } else {
        addBigEnemy();
    }
}

void Mediator::add(EnemySpriteModel* entity, int zOrder,
                   engine::RefVector<EnemySpriteModel>& list) {
    Play* scene = scene_.get();
    // An entity already placed is not placed twice (it would be walked twice).
    if (entity == nullptr || scene == nullptr || entity->parent() != nullptr) {
        return;
    }
    scene->addChild(entity, zOrder);
    list.pushBack(entity);
}

void Mediator::addHeroBullet(EnemySpriteModel* entity) {
    if (GameDate::isPause) {
        return;
    }
    add(entity, 2, heroFire_);
}

void Mediator::addEnemyBullet(EnemySpriteModel* entity) {
    add(entity, 3, enemyFire_);
    if (Options::current().outlinedShots) {
        ShotOutline::ring(entity);
    }
}

void Mediator::addESprite(EnemySpriteModel* entity, int) {
    add(entity, 3, enemies_);
}

void Mediator::BoomBoom() {
    addHeroBullet(Boom::BoomInit());
}

void Mediator::eBulletCollisionRect(const engine::Rect& rect) {
    const std::size_t count = enemyFire_.size();
    for (std::size_t i = 0; i < count && i < enemyFire_.size(); ++i) {
        EnemySpriteModel* fire = enemyFire_.at(i);
        if (!fire->isDead() && fire->getType() != EntityType::kUntouchable &&
            fire->getCollisionRect().intersectsRect(rect)) {
            fire->setReomve(true, 1.0f);
        }
    }
}

void Mediator::pauseGame(bool pause) {
    GameDate::isPause = pause;
    for (const engine::RefVector<EnemySpriteModel>* list : {&enemyFire_, &enemies_, &heroFire_}) {
        for (EnemySpriteModel* entity : *list) {
            entity->freeze(pause);
        }
    }
}

int Mediator::tierFor(int stage) {
    // Stages beyond 12 never begin a battle; keep the table index sane all the same.
    return std::clamp(stage / 4 + 1, 1, 4);
}

void Mediator::freeCCArray() {
    enemies_.clear();
    heroFire_.clear();
    enemyFire_.clear();
}
