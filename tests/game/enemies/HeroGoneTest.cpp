// Aimed fire and contacts in a frame in which the hero goes away: nothing that still ticks in
// that frame may read the freed plane (AddressSanitizer would report it).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Classes/battle/enemies/Enemy3.h"
#include "Classes/battle/enemies/Enemy4.h"
#include "Classes/battle/enemies/EnemyBullet.h"
#include "Classes/battle/enemies/EnemyD.h"
#include "engine/base/RefPtr.h"
#include "tests/game/enemies/EnemyTest.h"

namespace battletest {
namespace {

using engine::Vec2;

TEST_F(EnemyTest, WhatTicksAfterTheHeroIsFreedInTheSameFrameNeverReadsIt) {
    struct Case {
        const char* name;
        bool wholeBattle;  // The battle layer loses all its children, the HUD with them.
    };
    for (const Case& c : {Case{"the hero alone", false}, Case{"the whole battle", true}}) {
        SCOPED_TRACE(c.name);
        resetGame();
        Play* battle = enterStill();
        ASSERT_NE(battle, nullptr);
        const Vec2 heroAt = hero().position();

        // First in the enemy list: the tick that frees the hero.
        Target* teardown = Target::create({400.0f, 700.0f}, {1.0f, 1.0f});
        teardown->onTick = [battle, &c](Target&) {
            if (c.wholeBattle) {
                battle->removeAllChildrenWithCleanup(true);
            } else if (HeroPlane* plane = mediator().getHeroPlane()) {
                plane->removeFromParentAndCleanup(true);
            }
        };
        mediator().addESprite(teardown, 0);
        // Then a patrol plane one step from its corner, which turns and fires an aimed shot,
        // a plane over the hero and a shot on it, which meet it in the contact tests.
        Enemy4* patrol = Enemy4::EnemyInit(1, 0, 0, {0.0f, 160.0f});
        const float maxX = 480.0f - patrol->size().width / 2.0f;
        patrol->setPosition(maxX - 3.0f, 160.0f);
        mediator().addESprite(patrol, 0);
        engine::RefPtr<EnemyD> ram(EnemyD::EnemyInit(10, 1));
        ram->setPosition(heroAt + Vec2(0.0f, 5.5f));
        mediator().addESprite(ram.get(), 0);
        engine::RefPtr<EnemyBullet> shot(EnemyBullet::EBulletInit(0, heroAt, 0.0f, 1, 0.0f));
        mediator().addEnemyBullet(shot.get());

        headless.step();
        EXPECT_EQ(mediator().getHeroPlane(), nullptr) << "the hero was freed";
        const std::vector<EnemyBullet*> fire = enemyFireOf<EnemyBullet>();
        EXPECT_TRUE(std::any_of(fire.begin(), fire.end(), [&](const EnemyBullet* b) {
            return b != shot.get();
        })) << "the patrol plane fired";

        // The planes fly and fire on without a hero until the battle is left; what they aim
        // at the hero goes straight down.
        clearField();
        engine::RefPtr<Enemy3> gunship(Enemy3::EnemyInit(1, 0, 0, {-100.0f, 400.0f}));
        Flight flight(headless, gunship.get());
        flight.run(180);
        ASSERT_FALSE(flight.shots().empty());
        for (const SeenShot& aimed : flight.shots()) {
            EXPECT_FLOAT_EQ(aimed.angle, 0.0f);
        }
        clearGame();
    }
}

}  // namespace
}  // namespace battletest
