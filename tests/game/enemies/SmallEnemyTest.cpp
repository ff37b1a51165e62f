/*
 * Pins down the fixed values of the small enemies and gift planes, how they die and pay, what they
 * drop, and where a crossing gift plane leaves the screen. One table pairs a factory for each
 * class and mode with the values expected of it, and a single loop takes the rows through image,
 * box, damage and score. The drop tests draw the deciding number themselves, set the same seed
 * again and then kill the plane, so the outcome can be foretold. Mediator, score and random
 * generator are shared state, so rounds that need a fresh start clear the field or reset the game
 * first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/enemies/Enemy1.h"
#include "Classes/battle/enemies/Enemy2.h"
#include "Classes/battle/enemies/Enemy3.h"
#include "Classes/battle/enemies/Enemy4.h"
#include "Classes/battle/enemies/EnemyA.h"
#include "Classes/battle/enemies/EnemyB.h"
#include "Classes/battle/enemies/EnemyC.h"
#include "Classes/battle/enemies/EnemyD.h"
#include "Classes/battle/enemies/EnemyE.h"
#include "Classes/battle/enemies/EnemyF.h"
#include "Classes/battle/enemies/EnemyG.h"
#include "Classes/battle/enemies/EnemyH.h"
#include "Classes/battle/enemies/GiftEnemy.h"
#include "Classes/battle/entity/Explosion.h"
#include "Classes/battle/hero/PropItem.h"
#include "Classes/tools/GameRandom.h"
#include "engine/asset/SpriteFrameCache.h"
#include "tests/game/enemies/EnemyTest.h"

namespace battletest {
namespace {

using engine::Vec2;

struct ClassRow {
    const char* name;
    std::function<SmallEnemy*(int tier, Vec2 at)> make;
    const char* frame;  // With %d for the tier.
    // The damage that kills exactly. The test deals hp - 0.5 and then 0.5, so a value too high or
    // too low by half a point already fails.
    float hp;
    float attack;
    float score;
    float boxScale;
    // True where a hit on a plane already dead pays the score once more, as the gift planes do.
    bool paysEveryHit;
};

// The lambdas give every factory the same shape, and the constants inside them choose the mode.
// EnemyE has two rows because its second argument changes its strength: 150 with 0, but 90 with
// -1.
std::vector<ClassRow> allClasses() {
    return {
        {"Enemy1", [](int t, Vec2 at) { return Enemy1::EnemyInit(t, 0, 0, at); }, "enemy_%d_0.png",
         90, 50, 10, 1, false},
        {"Enemy2", [](int t, Vec2 at) { return Enemy2::EnemyInit(t, 0, 0, at); }, "enemy_%d_3.png",
         90, 50, 10, 1, false},
        {"Enemy3", [](int t, Vec2 at) { return Enemy3::EnemyInit(t, 0, 0, at); }, "enemy_%d_0.png",
         90, 50, 10, 1, false},
        {"Enemy4", [](int t, Vec2 at) { return Enemy4::EnemyInit(t, 0, 0, at); }, "enemy_%d_4.png",
         90, 50, 10, 1, false},
        {"EnemyA", [](int t, Vec2 at) { return EnemyA::EnemyInit(t, 1, 0, at); }, "enemy_%d_0.png",
         90, 50, 10, 1, false},
        {"EnemyB", [](int t, Vec2 at) { return EnemyB::EnemyInit(t, 1, 0, at); }, "enemy_%d_4.png",
         150, 50, 10, 1, false},
        {"EnemyC", [](int t, Vec2 at) { return EnemyC::EnemyInit(t, 1, 0, at); }, "enemy_%d_2.png",
         90, 5, 3, 1, false},
        {"EnemyD",
         [](int t, Vec2 at) {
             // This factory takes no position, so the row sets it afterwards; otherwise the box
             // check against `at` would fail.
             EnemyD* plane = EnemyD::EnemyInit(10, t);
             plane->setPosition(at);
             return plane;
         },
         "enemy_%d_2.png", 60, 5, 5, 1, false},
        {"EnemyE, spread mode", [](int t, Vec2 at) { return EnemyE::EnemyInit(t, 0, 0, at); },
         "enemy_%d_3.png", 150, 1, 10, 1, false},
        {"EnemyE, aimed mode", [](int t, Vec2 at) { return EnemyE::EnemyInit(t, -1, 0, at); },
         "enemy_%d_3.png", 90, 1, 10, 1, false},
        {"EnemyF", [](int t, Vec2 at) { return EnemyF::EnemyInit(t, -1, 0, at); }, "enemy_%d_1.png",
         350, 1, 10, 1, false},
        {"EnemyG", [](int t, Vec2 at) { return EnemyG::EnemyInit(t, 1, 0, at); }, "enemy_%d_2.png",
         90, 1, 10, 1, false},
        {"EnemyH", [](int t, Vec2 at) { return EnemyH::EnemyInit(t, 1, 0, at); }, "enemy_%d_5.png",
         90, 5, 15, 1.5f, false},
        {"GiftEnemy, falling", [](int, Vec2 at) { return GiftEnemy::EnemyInit(0, 0, 0, at); },
         "gift_0.png", 30, 5, 20, 1, true},
        {"GiftEnemy, crossing", [](int, Vec2 at) { return GiftEnemy::EnemyInit(1, 0, 0, at); },
         "gift_0.png", 33, 5, 20, 1, true},
    };
}

// Fills the tier into the row's pattern: "enemy_%d_3.png" with tier 2 gives "enemy_2_3.png". The
// gift rows have no %d, and snprintf then ignores the extra argument. A name longer than 31
// characters would be cut short and fail the cache lookup.
std::string frameFor(const char* format, int tier) {
    char name[32];
    std::snprintf(name, sizeof name, format, tier);
    return name;
}

TEST_F(EnemyTest, EachClassHasItsImageBoxStrengthAndPrize) {
    for (const int stage : {1, 4, 10}) {
        resetGame();
        ASSERT_NE(enterStill(stage), nullptr);
        const int tier = mediator().tier();
        for (const ClassRow& row : allClasses()) {
            SCOPED_TRACE(std::string(row.name) + ", tier " + std::to_string(tier));
            const Vec2 at(240.0f, 600.0f);
            // The reference keeps the plane readable after its death, when the step below has
            // taken it off the mediator's list.
            engine::RefPtr<SmallEnemy> plane(row.make(tier, at));
            ASSERT_NE(plane.get(), nullptr);
            const engine::SpriteFrame* frame =
                engine::SpriteFrameCache::instance().spriteFrameByName(frameFor(row.frame, tier));
            ASSERT_NE(frame, nullptr);
            // Compares pointers: the plane has to show the very frame the cache holds, not merely
            // one of equal size.
            EXPECT_EQ(plane->displayFrame(), frame);
            EXPECT_EQ(plane->getType(), EntityType::kOrdinary);
            EXPECT_FLOAT_EQ(plane->getAttackHP(), row.attack);
            // The box is centred on the plane's position and scaled from the untrimmed image size.
            // For EnemyH, at 1.5, an image 40 wide would need a box 60 wide.
            const engine::Rect box = plane->getCollisionRect();
            EXPECT_FLOAT_EQ(box.size.width, frame->originalSize().width * row.boxScale);
            EXPECT_FLOAT_EQ(box.size.height, frame->originalSize().height * row.boxScale);
            EXPECT_FLOAT_EQ(box.midX(), at.x);
            EXPECT_FLOAT_EQ(box.midY(), at.y);

            mediator().addESprite(plane.get(), 0);
            const int score = GameDate::score;
            // For a plane of 90 this deals 89.5 and leaves 0.5, so it has to live and pay nothing
            // yet.
            plane->setReomve(false, row.hp - 0.5f);
            EXPECT_FALSE(plane->isDead());
            EXPECT_EQ(GameDate::score, score);
            plane->setReomve(true, 0.5f);  // The consumed flag changes nothing.
            EXPECT_TRUE(plane->isDead());
            EXPECT_EQ(GameDate::score, score + static_cast<int>(row.score));
            // A hit on a plane already dead. An Enemy1 stays at 10 points, while a gift plane pays
            // its 20 again and reaches 40.
            plane->setReomve(false, 10.0f);
            EXPECT_EQ(GameDate::score,
                      score + static_cast<int>(row.score) * (row.paysEveryHit ? 2 : 1));
            // Death only marks the plane; the check after this step is that the mediator has
            // dropped it from its list.
            headless.step();
            EXPECT_FALSE(mediator().enemies().contains(plane.get()));
        }
        clearGame();
    }
}

TEST_F(EnemyTest, ShotsThatFindAPlaneDeadInTheSameFramePayOnlyForAGiftPlane) {
    struct Case {
        const char* name;
        SmallEnemy* plane;
        float shotAttack;
        int paid;
        int explosionKind;
    };
    for (int k = 0; k < 2; ++k) {
        resetGame();
        ASSERT_NE(enterStill(), nullptr);
        const Vec2 at(240.0f, 500.0f);
        // Only the chosen branch of the conditional runs, so each round creates one plane. EnemyD
        // has 60 and takes shots of 30: 30, 0, -30, paid 5 once. The gift plane has 30 and takes
        // shots of 15: 15, 0, -15, paid 20 for the second shot and 20 for the third.
        const Case c = k == 0 ? Case{"small", EnemyD::EnemyInit(10, 1), 30.0f, 5, 0}
                              : Case{"gift", GiftEnemy::EnemyInit(0, 0, 0, at), 15.0f, 40, 1};
        SCOPED_TRACE(c.name);
        c.plane->setPosition(at);
        mediator().addESprite(c.plane, 0);
        // Three shots strike in one frame: the second finds it at 0, the third below.
        for (int shot = 0; shot < 3; ++shot) {
            Target* hit = Target::create(at, {10.0f, 10.0f});
            hit->setAttack(c.shotAttack);
            mediator().addHeroBullet(hit);
        }
        headless.step();
        EXPECT_EQ(GameDate::score, c.paid);
        std::vector<Explosion*> blasts = headless.findAllOf<Explosion>();
        // Without this an empty list would let the loop below pass with nothing checked.
        ASSERT_FALSE(blasts.empty());
        for (Explosion* blast : blasts) {
            EXPECT_EQ(blast->kind(), c.explosionKind);
        }
        EXPECT_EQ(blasts.size(), k == 0 ? 1u : 2u);
        clearGame();
    }
}

// Of 100 planes shot down about 39 drop a star, 40 nothing, 15 a shot pick-up or the magnet
// (kinds 3-9) and 6 a shield or the wing spread (10, 11); the gems are the gift planes' alone.
TEST_F(EnemyTest, ShotDownPlanesDropStarsPowerUpsOrNothingAtTheirOdds) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    // A fixed seed makes the 4000 kills the same on each run, so the tolerances below cannot fail
    // by chance from one run to the next.
    GameRandom::seed(7);
    constexpr int kPlanes = 4000;
    std::vector<int> byKind(PropItem::kKinds, 0);
    int none = 0;
    for (int i = 0; i < kPlanes; ++i) {
        EnemyD* plane = EnemyD::EnemyInit(10, 1);
        plane->setPosition(240.0f, 500.0f);
        mediator().addESprite(plane, 0);
        // 60 is EnemyD's whole strength, so this one hit kills it and brings the drop.
        plane->setReomve(false, 60.0f);
        const std::vector<PropItem*> drops = enemyFireOf<PropItem>();
        ASSERT_LE(drops.size(), 1u);
        if (drops.empty()) {
            ++none;
        } else {
            ++byKind[static_cast<std::size_t>(drops[0]->kind())];
        }
        // Drops are counted from what lies on the field, so the last round's must be gone before
        // the next kill.
        clearField();
    }
    const auto share = [](int count) { return 100.0 * count / kPlanes; };
    int shots = 0;
    for (int kind = 3; kind <= 9; ++kind) {
        EXPECT_GT(byKind[kind], 0) << kind;
        shots += byKind[kind];
    }
    EXPECT_NEAR(share(byKind[0]), 39.0, 2.5);
    EXPECT_NEAR(share(none), 40.0, 2.5);
    // 21 planes in 100 drop a power-up. Of those 69% are kinds 3 to 9, which makes 14.49 in 100,
    // and 31% are kinds 10 and 11, which makes 6.51.
    EXPECT_NEAR(share(shots), 21.0 * 0.69, 1.5);
    EXPECT_NEAR(share(byKind[10] + byKind[11]), 21.0 * 0.31, 1.0);
    EXPECT_GT(byKind[10], 0);
    EXPECT_GT(byKind[11], 0);
    EXPECT_EQ(byKind[1] + byKind[2], 0);

    // A seeded battle replays only if a kill draws the same numbers: the drop's one, or three
    // for a power-up, the first deciding what drops; then the explosion's turn.
    for (long seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        GameRandom::seed(seed);
        const int first = GameRandom::below(100);
        std::vector<long> after;
        for (int i = 0; i < 4; ++i) {
            after.push_back(GameRandom::next());
        }
        // The same seed again, so the kill starts from the number read into `first`. It is set
        // before the plane is made, so the check at the end also requires that making and adding
        // an EnemyD draw nothing.
        GameRandom::seed(seed);
        EnemyD* plane = EnemyD::EnemyInit(10, 1);
        mediator().addESprite(plane, 0);
        plane->setReomve(false, 60.0f);
        const std::vector<PropItem*> drops = enemyFireOf<PropItem>();
        const int kind = drops.empty() ? -1 : drops[0]->kind();
        // The borders of the first draw: 61 to 99 is a star, 21 to 60 nothing, 0 to 20 a power-up.
        EXPECT_EQ(kind == 0, first > 60);
        EXPECT_EQ(kind >= 3, first <= 20);
        // `after` starts behind the first draw. A star or nothing uses that draw and the explosion
        // takes after[0], so after[1] comes next. A power-up takes after[0] and after[1] as well,
        // the explosion after[2], and after[3] comes next.
        EXPECT_EQ(GameRandom::next(), after[kind >= 3 ? 3 : 1]);
        clearField();
    }

    // Paid while still alive (a contact that did not kill it): score and blast, no drop.
    for (int i = 0; i < 50; ++i) {
        EnemyD* alive = EnemyD::EnemyInit(10, 1);
        mediator().addESprite(alive, 0);
        // Pays the prize directly, without any damage. Were drops allowed here, about 60 in 100
        // would leave one, so fifty without any is no accident.
        alive->getPrize(0);
    }
    EXPECT_TRUE(enemyFireOf<PropItem>().empty());
}

TEST_F(EnemyTest, AGiftPlaneDropsABlueGemThreeTimesInFourAndARedOneOtherwise) {
    ASSERT_NE(enterStill(), nullptr);
    parkHeroAway();
    int blue = 0;
    int red = 0;
    for (long seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        GameRandom::seed(seed);
        // The same draw the kill will make: 0 to 75 gives kind 1, the blue gem, and 76 to 99 gives
        // kind 2, the red one.
        const int expected = GameRandom::below(100) <= 75 ? 1 : 2;
        GiftEnemy* gift = GiftEnemy::EnemyInit(0, 0, 0, {240.0f, 500.0f});
        mediator().addESprite(gift, 0);
        // Seeded again after the plane is made, so that numbers drawn while making it cannot shift
        // the gem's draw.
        GameRandom::seed(seed);
        gift->setReomve(false, 30.0f);
        const std::vector<PropItem*> drops = enemyFireOf<PropItem>();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0]->kind(), expected);
        EXPECT_FLOAT_EQ(drops[0]->positionX(), 240.0f);
        (expected == 1 ? blue : red) += 1;
        clearField();
    }
    EXPECT_GT(blue, red);
    EXPECT_GT(red, 0);
}

// A crossing plane flies the whole width, from any of its start places, and goes only once it
// is well past the edge it flies towards.
TEST_F(EnemyTest, ACrossingGiftPlaneCrossesTheScreenFromEveryStart) {
    ASSERT_NE(enterStill(), nullptr);
    for (const int side : {1, -1}) {
        for (int r = 0; r < 150; ++r) {
            SCOPED_TRACE(std::to_string(side) + ", " + std::to_string(r));
            // The starts run from -50 to -199 for a plane flying right and from 530 to 679 for one
            // flying left, the same ranges the gift volleys use.
            const float startX = side == 1 ? -50.0f - static_cast<float>(r) : 530.0f + r;
            engine::RefPtr<GiftEnemy> gift(GiftEnemy::EnemyInit(side, 0, 0, {startX, 400.0f}));
            float lastX = startX;
            int frames = 0;
            // The plane is ticked by hand and is not on the mediator's list. The limit of 400
            // frames ends the loop for one that fails to die, and the assertion after it then
            // reports that start.
            while (!gift->isDead() && frames < 400) {
                lastX = gift->positionX();
                gift->tick(1.0f / 60.0f);
                ++frames;
            }
            ASSERT_TRUE(gift->isDead());
            // Both exits are measured at position plus width: 650 flying right, -250 flying left.
            // Checking the place before the last tick as well shows that the plane died on the
            // first frame past the limit, not later.
            const float right = gift->positionX() + gift->size().width;
            if (side == 1) {
                EXPECT_GE(right, 650.0f);
                EXPECT_LT(lastX + gift->size().width, 650.0f);
            } else {
                EXPECT_LE(right, -250.0f);
                EXPECT_GT(lastX + gift->size().width, -250.0f);
            }
        }
    }
}

}  // namespace
}  // namespace battletest
