// Frames of the enemy side's big moments to look at, saved under spawn-frames/ beside the test:
// each big enemy at its densest, a rocket wave's warnings and its fall, a gift volley in both
// layouts, and every pick-up with its halo or sparkle and a collected one's name. The checks
// are the ones a glance makes: the moment shows what it should.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/enemies/EnemyBig1.h"
#include "Classes/battle/enemies/EnemyBig2.h"
#include "Classes/battle/enemies/EnemyBig3.h"
#include "Classes/battle/enemies/EnemyBig4.h"
#include "Classes/battle/enemies/FireRocket.h"
#include "Classes/battle/enemies/GiftEnemy.h"
#include "Classes/battle/hero/PropItem.h"
#include "Classes/battle/hero/PropName.h"
#include "Classes/tools/GameRandom.h"
#include "tests/game/enemies/EnemyTest.h"

namespace battletest {
namespace {

using engine::Vec2;

class SpawnFrames : public EnemyTest {
protected:
    void capture(const std::string& name) {
        std::filesystem::create_directories("spawn-frames");
        const std::string path = "spawn-frames/" + name + ".png";
        EXPECT_TRUE(headless.captureFrame(path)) << path;
    }
    // The hero low in the middle under its shield, so that it lives through what it watches.
    void shieldHero() {
        parkHero({240.0f, 110.0f});
        hero().addProtect();
    }
    // Steps until `done` holds or `steps` have run; keeps the shield up meanwhile.
    bool stepUntil(const std::function<bool()>& done, int steps) {
        for (int i = 0; i < steps; ++i) {
            if (done()) {
                return true;
            }
            if (!hero().isShieldOn()) {
                hero().addProtect();
            }
            headless.step();
        }
        return done();
    }
};

TEST_F(SpawnFrames, EachBigEnemyAtItsDensest) {
    struct Case {
        const char* name;
        std::function<BigEnemy*()> make;
        int framesIntoWindow;  // When the most of its fire is on screen.
        int entryFrames;
    };
    const Vec2 start{240.0f, 900.0f};
    const std::vector<Case> cases = {
        {"big1-cross", [start] { return EnemyBig1::EnemyBigInit(0, 1, start); }, 150, 120},
        {"big2-rings", [start] { return EnemyBig2::EnemyBigInit(0, 1, start); }, 100, 120},
        {"big3-lines", [start] { return EnemyBig3::EnemyBigInit(0, 1, start); }, 75, 90},
        {"big4-cross-and-rings", [start] { return EnemyBig4::EnemyBigInit(0, 1, start); }, 100,
         120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        ASSERT_NE(enterStill(), nullptr);
        shieldHero();
        hero().setPosition({120.0f, 110.0f});  // Off the middle, so that the lines aim aside.
        BigEnemy* big = c.make();
        mediator().addESprite(big, 0);
        int frames = 0;
        stepUntil([&] { return ++frames > c.entryFrames + c.framesIntoWindow; }, 2000);
        EXPECT_TRUE(big->isFiring());
        EXPECT_GE(mediator().enemyFire().size(), 9u);
        capture(c.name);
    }
}

TEST_F(SpawnFrames, ARocketWaveWarnsThenFalls) {
    Play* battle = enterStill();
    ASSERT_NE(battle, nullptr);
    shieldHero();
    GameDate::isBossTime = false;
    GameRandom::seed(3);
    mediator().addEnemyPlane();
    GameDate::isBossTime = true;
    const std::vector<FireRocket*> rockets = enemyFireOf<FireRocket>();
    ASSERT_EQ(rockets.size(), 6u);
    auto warningsShown = [&] {
        int shown = 0;
        for (const FireRocket* rocket : rockets) {
            shown += rocket->warning() != nullptr && rocket->warning()->isVisible() ? 1 : 0;
        }
        return shown;
    };
    // Three warnings up at once, all of them lit.
    ASSERT_TRUE(stepUntil([&] { return warningsShown() >= 3; }, 300));
    capture("rockets-warnings");
    ASSERT_TRUE(stepUntil(
        [&] {
            int falling = 0;
            for (const FireRocket* rocket : rockets) {
                falling += rocket->isLaunched() && rocket->positionY() < 760.0f ? 1 : 0;
            }
            return falling >= 3;
        },
        400));
    capture("rockets-fall");
}

TEST_F(SpawnFrames, AGiftVolleyInBothLayouts) {
    for (const int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        resetGame();
        ASSERT_NE(enterStill(), nullptr);
        shieldHero();
        for (int seed = 0;; ++seed) {
            GameRandom::seed(seed);
            if (GameRandom::below(2) == layout) {
                GameRandom::seed(seed);
                break;
            }
        }
        mediator().addGift(-1.0f);
        ASSERT_EQ(mediator().giftLayout(), layout);
        headless.advance(5.5f);  // Five volleys in.
        EXPECT_GT(headless.findAllOf<GiftEnemy>().size(), 12u);
        capture(layout == 0 ? "gifts-falling" : "gifts-crossing");
        clearField();
    }
}

TEST_F(SpawnFrames, EveryPickUpAndAName) {
    Play* battle = enterStill();
    ASSERT_NE(battle, nullptr);
    parkHero({240.0f, 150.0f});
    // Three rows of four, high enough to sit over the scenery a while.
    for (int kind = 0; kind < PropItem::kKinds; ++kind) {
        const float x = 75.0f + 110.0f * static_cast<float>(kind % 4);
        const float y = 640.0f - 130.0f * static_cast<float>(kind / 4);
        mediator().addProp(kind, {x, y});
    }
    // A boost collected over the hero: its name grows over the plane.
    mediator().addProp(3, hero().position());
    headless.advance(0.4f);
    EXPECT_EQ(headless.findAllOf<PropName>().size(), 1u);
    EXPECT_EQ(headless.findAllOf<PropItem>().size(), 12u);
    capture("pick-ups-and-a-name");
}

}  // namespace
}  // namespace battletest
