#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "Classes/battle/entity/EnemySpriteModel.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class GameUI;
class HeroPlane;
class Play;
namespace engine {
class Action;
class Node;
}  // namespace engine

// The timetable in seconds of battle time: big enemies, and the bosses at entries 1, 4 and 8.
extern const float gTime[10];
// Damage factor of hero fire by difficulty tier (entry 0 unused).
extern const float gLv[5];

// The battle's referee and registry, one per process (Singleton<Mediator>). Each battle binds
// it to its scene; once per frame it ticks the hero and every entity, resolves collisions,
// removes the dead and runs the wave clock and the timetable.
//
// Lists are walked by index over the size taken when each walk starts: an entity appended to
// the list being walked is first visited next frame, one appended to a list walked later in
// the same tick is visited in this one. Removals happen only in the removal steps.
class Mediator {
public:
    Mediator();
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    // ---- Battle set-up
    // Binds the scene; creates the HUD (z 5) and the hero (z 4); resets the per-battle values.
    void addPlayScene(Play* scene);
    // Seeds the random generator, resets the clocks and freezes the battle until ready-go.
    void init();
    // The battle scene is going away: forget it, its hero and its HUD.
    void forgetPlayScene(const Play* scene);

    // One frame: hero, hero fire against enemies, enemies against the hero, enemy fire against
    // the hero, removals, clocks. Nothing while GameDate::isPause is set.
    void tick(float dt);

    [[nodiscard]] HeroPlane* getHeroPlane() const;
    [[nodiscard]] Play* getPlayScene() const;
    [[nodiscard]] GameUI* getUI() const;

    // ---- The door for entities: they reach the hero, the HUD and the battle scene only
    // through these, each of which does nothing once its target has gone
    [[nodiscard]] std::optional<engine::Vec2> heroPosition() const;  // None without a hero.
    void showScore() const;                             // The HUD shows GameDate::score.
    void showShotLevel(int count, int type) const;      // The HUD's marks of a shot's level.
    void hurtHud(float damage) const;                   // The HUD's health takes a hit on the hero.
    void addToHud(engine::Node* node, int z) const;     // Over the HUD, above the battle.
    void addToBattle(engine::Node* node, int z) const;  // On the battle scene.
    void runOnBattle(engine::Action* action) const;     // The battle scene runs it (a shake).
    // What a pick-up does to the hero (HeroPlane's addBullet, changeBullet, getPropItem,
    // addProtect, addWing).
    void boostHeroShot(int steps) const;
    void changeHeroShot(int type) const;
    void extendHeroMagnet(float value) const;
    void shieldHero() const;
    void spreadHeroWings() const;

    // ---- Adding entities (each to the battle scene and one list)
    // Dropped while the battle is frozen. Hero shots, rockets, bombs.
    void addHeroBullet(EnemySpriteModel* entity);
    // Enemy and boss shots, missiles.
    void addEnemyBullet(EnemySpriteModel* entity);
    // A pick-up of `kind` at `position`, on the enemy-fire list.
    void addProp(int kind, engine::Vec2 position);
    // An enemy on the enemy list (the tutorial's; the integer is not used).
    void addESprite(EnemySpriteModel* entity, int unused);
    // Launches an invisible blast from the hero (a freed boss).
    void BoomBoom();
    // A bomb's sweep: every live enemy shot overlapping `rect`, pick-ups excepted, is consumed.
    void eBulletCollisionRect(const engine::Rect& rect);
    // Sets GameDate::isPause and pauses or resumes every entity's actions and timers.
    void pauseGame(bool pause);
    // Empties the three lists (the transition out of a battle).
    void freeCCArray();

    // ---- The enemy side: waves, the rocket wave, the after-boss phase, bosses
    // One wave of pattern 0-12; every tenth call is the rocket wave instead.
    void addEPlane(int pattern, int side);
    // Five missiles down the five columns in a random order, then a sixth (not in boss time).
    void addEnemyPlane();
    // -1 starts the after-boss phase; while it runs, the frame time runs it.
    void addGift(float dt);
    void addBoss(int unused);

    // ---- State, for the HUD, the stage change and tests
    [[nodiscard]] const engine::RefVector<EnemySpriteModel>& enemies() const { return enemies_; }
    [[nodiscard]] const engine::RefVector<EnemySpriteModel>& enemyFire() const {
        return enemyFire_;
    }
    [[nodiscard]] const engine::RefVector<EnemySpriteModel>& heroFire() const { return heroFire_; }
    [[nodiscard]] int tier() const { return tier_; }
    // The difficulty tier of a stage, 1 … 4; it also names the stage's enemy sheet.
    [[nodiscard]] static int tierFor(int stage);
    // A battle's stages: the one it begins at and the two its first bosses lead to.
    static constexpr int kStagesPerBattle = 3;
    [[nodiscard]] float damageFactor() const { return damageFactor_; }
    [[nodiscard]] float waveTime() const { return waveTime_; }
    [[nodiscard]] float waveInterval() const { return waveInterval_; }
    [[nodiscard]] float eventTime() const { return eventTime_; }
    [[nodiscard]] int eventIndex() const { return eventIndex_; }
    [[nodiscard]] int lastPattern() const { return lastPattern_; }
    [[nodiscard]] int bossCount() const { return bossCount_; }
    [[nodiscard]] float waveCount() const { return waveCount_; }
    [[nodiscard]] bool giftPhase() const { return giftPhase_; }
    [[nodiscard]] float giftTime() const { return giftTime_; }
    [[nodiscard]] int giftLayout() const { return giftLayout_; }

private:
    void add(EnemySpriteModel* entity, int zOrder, engine::RefVector<EnemySpriteModel>& list);
    // Detaches and drops the members at the noted indices (ascending), then forgets them.
    static void removeNoted(engine::RefVector<EnemySpriteModel>& list,
                            std::vector<std::size_t>& noted);
    void runClocks(float dt);
    void runWaveClock(float dt);
    void runTimetable(float dt);
    void addBigEnemy();
    // Puts pattern 0-12 on the field; returns the next wave's head start in seconds.
    float spawnPattern(int pattern, int side);
    void startGiftPhase();
    void addGiftVolley();
    // The end of a battle's third stage.
    void showVictoryBanner();

    engine::RefVector<EnemySpriteModel> enemies_;
    engine::RefVector<EnemySpriteModel> enemyFire_;
    engine::RefVector<EnemySpriteModel> heroFire_;
    // Reused every frame so that a pass allocates nothing once warmed up.
    std::vector<std::size_t> deadHeroFire_;
    std::vector<std::size_t> deadEnemies_;
    std::vector<std::size_t> deadEnemyFire_;

    engine::WeakPtr<Play> scene_;
    engine::WeakPtr<HeroPlane> hero_;
    engine::WeakPtr<GameUI> ui_;

    float waveTime_ = 5.0f;
    float waveInterval_ = 3.35f;
    float eventTime_ = 0.0f;
    int eventIndex_ = 0;
    int tier_ = 1;
    int lastPattern_ = 0;
    int bossCount_ = 0;
    float waveCount_ = 1.0f;
    bool giftPhase_ = false;
    float giftTime_ = 0.0f;
    float giftSpawnTime_ = 0.0f;
    int giftLayout_ = 0;
    float damageFactor_ = 1.0f;
};
