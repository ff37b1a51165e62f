#pragma once

// A battle for tests and benchmarks: the game at its first-run values, entered from the shop
// through the transition scene, plus stand-in entities to put in the controller's lists.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/Play.h"
#include "Classes/battle/bosses/BossPlane.h"
#include "Classes/battle/entity/EnemySpriteModel.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/overlays/GameUI.h"
#include "engine/base/Geometry.h"
#include "tests/support/Headless.h"

namespace battletest {

constexpr std::uint32_t kSeed = 20240601;

// The store at its first-run values (tutorial done), the shared state of a fresh start, sound
// off, and a fixed random seed.
void resetGame();
// Leaves what a test left behind in the controller and the shared flags.
void clearGame();

// From the shop into a battle of `stage`, through the transition scene. Returns the battle
// layer once its scene runs (still frozen by ready-go), or null.
Play* enterBattle(harness::Headless& headless, int stage);
// Runs ready-go to its end (2.25 s): the battle is live and the hero fires.
void releaseBattle(harness::Headless& headless);

// Takes every entity off the field and out of the controller's lists.
void clearField();

[[nodiscard]] Mediator& mediator();
// How many entities of a list are a T.
template <class T>
[[nodiscard]] int countOf(const engine::RefVector<EnemySpriteModel>& list) {
    int count = 0;
    for (EnemySpriteModel* entity : list) {
        count += dynamic_cast<T*>(entity) != nullptr ? 1 : 0;
    }
    return count;
}
// How many of the hero's fire are a T (bombs, rockets).
template <class T>
[[nodiscard]] int heroFireOf() {
    return countOf<T>(mediator().heroFire());
}
[[nodiscard]] HeroPlane& hero();
[[nodiscard]] GameUI& ui();

// The boss of `stage` through the controller's boss event (GameDate::fStar set to `stage`), in
// the enemy list of the running battle; null outside 1 to 12.
BossPlane* addStageBoss(int stage);
// Steps until the boss has arrived and cruises; false if it has not within 6 s.
bool flyBossIn(harness::Headless& headless, BossPlane& boss);
// Steps until the boss begins its first burst, then `into` seconds more (for its densest moment,
// say); false if no burst has begun within 20 s.
bool runBossToBurst(harness::Headless& headless, BossPlane& boss, float into = 0.0f);

// A stand-in entity: a box of `size` centred on its position, `type` and hit points as given.
// It records every hit, takes damage when not consumed, dies at 0 or when consumed; it moves by its
// step each tick, optionally wrapping round the screen so that it never leaves.
class Target : public EnemySpriteModel {
public:
    struct Hit {
        bool consumed;
        float damage;
    };

    static Target* create(engine::Vec2 position, engine::Size size, int type = -1,
                          float hp = 1000.0f, const std::string& frame = "");
    using EnemySpriteModel::init;
    bool init(engine::Vec2 position, engine::Size size, int type, float hp,
              const std::string& frame);

    void tick(float dt) override;
    [[nodiscard]] engine::Rect getCollisionRect() const override;
    void setReomve(bool consumed, float damage) override;

    void setStep(engine::Vec2 step, bool wrap) {
        stepX_ = step.x;
        stepY_ = step.y;
        wrap_ = wrap;
    }
    void setAttack(float attack) { attack_ = attack; }
    void kill() { dead_ = true; }

    // A durable target is never used up: it stays however often it is hit.
    bool durable = false;
    // Off for loads that measure allocations: the record grows.
    bool recordHits = true;
    // Runs at the end of each tick (a test's way to act in the middle of a pass).
    std::function<void(Target&)> onTick;
    std::vector<Hit> hits;
    int ticks = 0;

protected:
    ~Target() override = default;

private:
    engine::Size size_;
    bool wrap_ = false;
};

// A busy screen: `enemyShots` shots raining and wrapping over the screen, `heroShots` climbing
// and wrapping, `enemies` drifting across the middle, all colliding every frame; the hero sits
// under a shield that the caller keeps up. `turned` turns each shot to its heading, as aimed
// fire is.
void fillBusyScreen(int enemyShots, int heroShots, int enemies, bool turned = false);

}  // namespace battletest
