/*
 * Checks two behaviours that a battle entity inherits from its base: dying once it has left
 * through the bottom, and paying score and explosion a single time. A bare subclass is created,
 * handed to the mediator, and then ticked or paid by direct calls, so no enemy of its own kind
 * gets in the way. The second test works on shared state, so it sets the score and empties the
 * audio engine's list of recent effects before it counts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/battle/entity/Explosion.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "engine/action/MoveBy.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/LabelAtlas.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

// An entity with nothing of its own: the base behaviour, on an image 40 points high.
class Plain : public EnemySpriteModel {
public:
    using EnemySpriteModel::init;
    bool init() override {
        myInit();
        initWithSpriteFrameName("enemy_1_0.png");
        return true;
    }
    void kill() { dead_ = true; }
};

TEST_F(BattleTest, AnEntityDiesWhenItHasLeftThroughTheBottom) {
    ASSERT_NE(enterQuiet(), nullptr);
    auto* sample = engine::createAutoreleased<Plain>();
    const float height = sample->contentSize().height;
    ASSERT_GT(height, 0.0f);
    struct Case {
        float y;
        bool dead;
    };
    // The limit is one full image height below zero, itself included. The action sinks 10 points a
    // second, about 0.17 in this one tick, so the entity half a point higher cannot reach it.
    for (const Case& c : {Case{-height, true}, Case{-height + 0.5f, false}, Case{100.0f, false}}) {
        SCOPED_TRACE(c.y);
        auto* entity = engine::createAutoreleased<Plain>();
        entity->setPosition(240.0f, c.y);
        mediator().addEnemyBullet(entity);
        entity->runAction(engine::MoveBy::create(10.0f, {0.0f, -100.0f}));
        entity->tick(1.0f / 60.0f);
        EXPECT_EQ(entity->isDead(), c.dead);
        EXPECT_EQ(entity->numberOfRunningActions(), c.dead ? 0u : 1u);
    }
}

TEST_F(BattleTest, AnEnemyPaysItsScoreOnceWithOneExplosion) {
    Common::setPlayMusic(1, true);
    Play* battle = enterQuiet();
    ASSERT_NE(battle, nullptr);
    engine::AudioEngine::instance().clearRecentEffects();
    GameDate::score = 10;
    for (bool dead : {true, false}) {
        SCOPED_TRACE(dead);
        auto* enemy = engine::createAutoreleased<Plain>();
        enemy->setPosition(200.0f, 500.0f);
        mediator().addESprite(enemy, 0);
        if (dead) {
            enemy->kill();
        }
        // The first pass's explosion is still in the scene during the second, so the count is
        // compared with the one just before. The score runs 10, 15, 20: an enemy already dead
        // still pays.
        const std::size_t before = headless.findAllOf<Explosion>().size();
        const int score = GameDate::score;
        enemy->getPrize(0);
        enemy->getPrize(0);
        EXPECT_EQ(GameDate::score, score + 5);
        EXPECT_EQ(headless.findAllOf<Explosion>().size(), before + 1);
        EXPECT_EQ(ui().scoreLabel()->string(), std::to_string(score + 5));
    }
    const auto& effects = engine::AudioEngine::instance().recentEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "enemyBoom.ogg"), 2);
    // The explosions go by themselves.
    headless.advance(0.45f);
    EXPECT_TRUE(headless.findAllOf<Explosion>().empty());
}

}  // namespace
}  // namespace battletest
