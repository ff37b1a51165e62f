/*
 * Drives pick-ups through a running battle: each test enters a stage, drops items through the
 * mediator, steps frames and reads back the hero, the score, the sounds and the name labels. An
 * item just added is found again as the last entry of the enemy-fire list, so it must be fetched
 * before anything else joins that list. The score, the magnet flag and the hero are shared by the
 * whole game, so expected values rest on what was set right before the step. A dead item leaves
 * its parent, which is why tests that look at one afterwards hold it in a RefPtr.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/hero/HeroPlaneWing.h"
#include "Classes/battle/hero/PropItem.h"
#include "Classes/battle/hero/PropName.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LabelAtlas.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// An item dropped at y 160 lies 10 points above this place, near enough to be collected in the
// very next step.
const Vec2 kHeroAt{240.0f, 150.0f};

class PickUpTest : public BattleTest {
protected:
    // A pick-up of `kind` dropped at `at`; the list and the battle hold it.
    PropItem* drop(int kind, Vec2 at) {
        mediator().addProp(kind, at);
        const auto& fire = mediator().enemyFire();
        // The last entry is the new item only if addProp really appended one, so callers must pass
        // a kind that exists. The result is null when the list is empty or its last entry is not a
        // PropItem.
        return fire.empty() ? nullptr : dynamic_cast<PropItem*>(fire.at(fire.size() - 1));
    }
    std::vector<PropName*> names() const { return headless.findAllOf<PropName>(); }
};

TEST_F(PickUpTest, EachKindChangesTheHeroAsItsRowSaysAndShowsItsName) {
    // One row of the table: what is dropped and all that one step must then have changed.
    struct Case {
        int kind;
        int name;  // -1: none.
        int score;
        // Compared whole and in order, so a surplus sound fails too: kind 6 must play
        // otherbullet.ogg first and h_bullet.mp3 second.
        std::vector<std::string> sounds;
        // Runs after the collecting step. The lambdas capture nothing and ask for hero() anew,
        // because each row has its own battle and hero.
        std::function<void()> expect;
    };
    const std::vector<Case> cases = {
        {0, -1, 10, {"propitem.ogg"}, [] {}},
        {1, -1, 10, {"bule_red.ogg"}, [] {}},
        {2, -1, 10, {"bule_red.ogg"}, [] {}},
        {3,
         3,
         5,
         {"otherbullet.ogg"},
         [] {
             EXPECT_TRUE(hero().isBoostOn());
             // A new hero fires 3 streams, so kind 3 gives 3 + 1 = 4 and kind 4 gives 3 + 2 = 5.
             EXPECT_EQ(hero().streamCount(), 4) << "one step more than level 1";
         }},
        {4,
         4,
         5,
         {"otherbullet.ogg"},
         [] { EXPECT_EQ(hero().streamCount(), 5) << "two steps more"; }},
        {5, -1, 5, {"h_bullet.mp3"}, [] { EXPECT_EQ(hero().shotType(), 1); }},
        {6, -1, 5, {"otherbullet.ogg", "h_bullet.mp3"}, [] { EXPECT_EQ(hero().shotType(), 2); }},
        {7, -1, 5, {"otherbullet.ogg", "h_bullet.mp3"}, [] { EXPECT_EQ(hero().shotType(), 3); }},
        {8, -1, 5, {"otherbullet.ogg", "h_bullet.mp3"}, [] { EXPECT_EQ(hero().shotType(), 0); }},
        {9,
         8,
         5,
         {"propitem.ogg"},
         [] {
             EXPECT_TRUE(GameDate::isMagnet);
             // The tolerance leaves room for a frame of 1/60 s, about 0.017, having run off the
             // time already.
             EXPECT_NEAR(hero().magnetTime(), -6.0f, 0.05f);
         }},
        {10, 9, 5, {"wudi.ogg"}, [] { EXPECT_TRUE(hero().isShieldOn()); }},
        {11,
         10,
         5,
         {"skillwing.ogg"},
         [] {
             EXPECT_TRUE(hero().leftWing()->isSpreadOn());
             EXPECT_TRUE(hero().rightWing()->isSpreadOn());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each row starts over, so a boost or shot type won in one row cannot count in the next.
        resetGame();
        GameDate::enemyNum = 1;
        Play* battle = enterStill();
        ASSERT_NE(battle, nullptr);
        if (c.kind == 8) {
            hero().changeBullet(1);  // So that type 0 is a change.
        }
        hero().setPosition(kHeroAt);
        // A start other than zero shows that points are added and not assigned: kind 0 must end at
        // 110, kind 3 at 105.
        GameDate::score = 100;
        PropItem* item = drop(c.kind, {240.0f, 160.0f});
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->parent(), battle);
        EXPECT_EQ(item->localZOrder(), 3);
        EXPECT_EQ(item->getType(), EntityType::kUntouchable);
        // Kinds 0 to 2 must have no halo; they are also the rows worth 10 points instead of 5.
        EXPECT_EQ(item->halo() != nullptr, c.kind >= 3) << "power-ups turn a halo";
        // The battle and the list let go of a collected item, and its parent is still read at the
        // end of the row.
        const engine::RefPtr<PropItem> held(item);
        Common::setPlayMusic(1, true);
        engine::AudioEngine::instance().stopAllEffects();  // Free channels for what comes.
        // Cleared right before the step, so that sounds from entering the battle do not get into
        // the comparison.
        engine::AudioEngine::instance().clearRecentEffects();
        headless.step();
        const auto& played = engine::AudioEngine::instance().recentEffects();
        EXPECT_EQ(std::vector<std::string>(played.begin(), played.end()), c.sounds);
        EXPECT_TRUE(item->isDead()) << "collected";
        EXPECT_EQ(GameDate::score, 100 + c.score);
        EXPECT_EQ(ui().scoreLabel()->string(), std::to_string(100 + c.score));
        c.expect();

        const std::vector<PropName*> shown = names();
        // Has to stop the test on a mismatch, as shown[0] is read next and would not exist in an
        // empty list.
        ASSERT_EQ(shown.size(), c.name < 0 ? 0u : 1u);
        if (c.name >= 0) {
            EXPECT_EQ(shown[0]->kind(), c.name);
            EXPECT_EQ(shown[0]->parent(), battle);
            EXPECT_EQ(shown[0]->localZOrder(), 6);
            // The name appears at the hero, y 150, and not where the item was, y 160.
            EXPECT_EQ(shown[0]->position(), kHeroAt);
            headless.advance(0.3f);
            EXPECT_NEAR(shown[0]->scale(), 1.2f, 1e-3f);
            // 0.3 + 0.55 = 0.85 s, just past the name's life. The raw pointers in shown must not
            // be used after this, so the names are searched again.
            headless.advance(0.55f);
            EXPECT_TRUE(names().empty()) << "a name lives 0.8 s";
        }
        headless.step();
        EXPECT_EQ(item->parent(), nullptr) << "removed by a later pass";
        clearField();
    }
}

// Kind 11 shows name 10 and kind 10 shows name 9. The second is collected 0.2 s into the first
// one's 0.8 s, when both would still be on screen, and the newer must be the one left.
TEST_F(PickUpTest, ASecondNameTakesThePlaceOfOneStillShowing) {
    GameDate::enemyNum = 1;
    Play* battle = enterStill();
    ASSERT_NE(battle, nullptr);
    hero().setPosition(kHeroAt);
    ASSERT_NE(drop(11, {240.0f, 160.0f}), nullptr);
    headless.step();
    ASSERT_EQ(names().size(), 1u);
    headless.advance(0.2f);
    ASSERT_NE(drop(10, {240.0f, 160.0f}), nullptr);
    headless.step();
    const std::vector<PropName*> shown = names();
    ASSERT_EQ(shown.size(), 1u) << "two names at the hero would be drawn over each other";
    EXPECT_EQ(shown[0]->kind(), 9);
    EXPECT_EQ(shown[0]->parent(), battle);
}

TEST_F(PickUpTest, PickUpsFallAtTheirSpeedAndAreLostThroughTheBottom) {
    ASSERT_NE(enterStill(), nullptr);
    // Far from the items' path, so that none is collected while its fall is measured.
    hero().setPosition({40.0f, 700.0f});
    // The nearest values outside the valid kinds, 0 to 11.
    for (const int unknown : {-1, 12}) {
        mediator().addProp(unknown, {240.0f, 400.0f});
    }
    EXPECT_TRUE(mediator().enemyFire().empty()) << "a kind that does not exist drops nothing";
    struct Case {
        int kind;
        float fall;
    };
    for (const Case& c :
         {Case{0, 1.5f}, Case{1, 5.0f}, Case{2, 5.0f}, Case{3, 1.5f}, Case{11, 1.5f}}) {
        SCOPED_TRACE(c.kind);
        const engine::RefPtr<PropItem> item = drop(c.kind, {240.0f, 400.0f});
        headless.step(10);
        // Ten steps bring kind 0 from 400 to 385 and kind 1 to 350.
        EXPECT_NEAR(item->positionY(), 400.0f - 10.0f * c.fall, 1e-3f);
        // Lost once it began a frame 16.5 points (a third of its box) below the edge.
        item->setPositionY(-16.0f);
        // The limit is checked on the place where the frame began: from -16, kind 0 falls to -17.5
        // in this step, past the limit, and still lives.
        headless.step();
        EXPECT_FALSE(item->isDead());
        item->setPositionY(-16.5f);
        headless.step();
        EXPECT_TRUE(item->isDead());
        EXPECT_EQ(item->parent(), nullptr);
    }

    // Down there it is lost even over the hero: the dead are not collected.
    hero().setPosition({240.0f, -20.0f});
    GameDate::score = 0;
    // Only 3 points from the hero but already below -16.5, so the loss must be decided before the
    // touch. The other way round would give 5 points and a shield.
    const engine::RefPtr<PropItem> item = drop(10, {240.0f, -17.0f});
    headless.step();
    EXPECT_TRUE(item->isDead());
    EXPECT_EQ(GameDate::score, 0);
    EXPECT_FALSE(hero().isShieldOn());
}

TEST_F(PickUpTest, TheMagnetPullsWhatIsWithin600AndHoldsWhatIsFarther) {
    ASSERT_NE(enterStill(), nullptr);
    hero().setPosition(kHeroAt);
    // Offsets of 300 and 400 give a distance of 500 and a direction of (0.6, 0.8), so one pull of
    // 8 points moves it by 4.8 and 6.4.
    const engine::RefPtr<PropItem> near = drop(0, {240.0f + 300.0f, 150.0f + 400.0f});  // 500.
    const engine::RefPtr<PropItem> far = drop(3, {240.0f, 150.0f + 700.0f});
    // Starts the magnet directly, without collecting an item of kind 9.
    hero().getPropItem(-2.5f);
    headless.step();
    EXPECT_NEAR(near->positionX(), 540.0f - 8.0f * 0.6f, 1e-3f) << "8 points straight at it";
    EXPECT_NEAR(near->positionY(), 550.0f - 8.0f * 0.8f, 1e-3f);
    EXPECT_EQ(far->position(), Vec2(240.0f, 850.0f)) << "stands still";

    // The hero comes within reach: it is pulled in and collected.
    hero().setPosition({240.0f, 300.0f});
    // The far item is now 850 - 300 = 550 points away, inside the 600. At 8 points a frame it
    // needs about 69 frames and the near one about 48, so 90 are enough for both.
    headless.step(90);
    EXPECT_TRUE(near->isDead());
    EXPECT_TRUE(far->isDead());
    EXPECT_TRUE(hero().isBoostOn());

    // The magnet ends: a far one falls again.
    const engine::RefPtr<PropItem> late = drop(0, {240.0f, 1000.0f});
    headless.advance(6.1f);
    EXPECT_FALSE(GameDate::isMagnet);
    const float y = late->positionY();
    headless.step();
    EXPECT_FLOAT_EQ(late->positionY(), y - 1.5f);
}

TEST_F(PickUpTest, RepeatsChangeNothingMoreButTheShieldRestartsItsTime) {
    ASSERT_NE(enterStill(), nullptr);
    hero().setPosition(kHeroAt);
    drop(8, kHeroAt);  // Shot type 0, already in use.
    headless.step();
    EXPECT_EQ(hero().shotType(), 0);
    EXPECT_EQ(hero().streamCount(), 3);

    drop(10, kHeroAt);
    headless.step();
    ASSERT_TRUE(hero().isShieldOn());
    headless.advance(hero().shieldDuration() - 1.0f);
    drop(10, kHeroAt);
    headless.step();
    // The second shield came with 1 s left of the first. Without a restart it would be down long
    // before this check; with one, 0.2 s remain, and the 0.3 s that follow pass the end.
    headless.advance(hero().shieldDuration() - 0.2f);
    EXPECT_TRUE(hero().isShieldOn()) << "the full time again";
    headless.advance(0.3f);
    EXPECT_FALSE(hero().isShieldOn());
}

TEST_F(PickUpTest, ABombBlastLeavesPickUpsAndOnlyTheFirstTouchCollects) {
    ASSERT_NE(enterStill(), nullptr);
    hero().setPosition({40.0f, 700.0f});
    const engine::RefPtr<PropItem> item = drop(10, {240.0f, 400.0f});
    // The rectangle covers the whole field, and the item is in the same list as the enemy's
    // bullets, so the blast has to pass it over.
    mediator().eBulletCollisionRect({{0.0f, 0.0f}, {480.0f, 800.0f}});
    EXPECT_FALSE(item->isDead());

    GameDate::score = 0;
    // Two calls stand for two touches. A second one that counted would make the score 10 and could
    // show another name.
    item->setReomve(true, 0.0f);
    item->setReomve(true, 0.0f);
    EXPECT_EQ(GameDate::score, 5);
    EXPECT_EQ(names().size(), 1u);
}

// What still ticks after the hero has gone in the middle of a frame must not reach the freed
// plane: the pick-ups and the aimed fire look it up through the controller each time.
TEST_F(PickUpTest, NothingReadsAHeroFreedInTheMiddleOfAFrame) {
    ASSERT_NE(enterStill(), nullptr);
    hero().setPosition(kHeroAt);
    // No clock of its own runs (the scheduler would hold it for its walk): the plane dies the
    // moment it leaves.
    GameDate::isMagnet = true;
    // Tells when the plane is freed without keeping it alive, which a RefPtr would do.
    const engine::WeakPtr<HeroPlane> plane(&hero());
    // Early in the pass an enemy takes the plane off the field, where nothing else holds it.
    Target* wrecker = Target::create({240.0f, 600.0f}, {10.0f, 10.0f});
    // May run again in later frames, when the hero is already gone, so the lookup has to be tested
    // for null.
    wrecker->onTick = [](Target&) {
        if (HeroPlane* hero = mediator().getHeroPlane()) {
            hero->removeFromParentAndCleanup(true);
        }
    };
    // Added before the others, so that the plane is gone by the time they tick.
    mediator().addESprite(wrecker, 0);
    // Then, in the same pass: a rammer, a shot and two pick-ups that touch it or pull to it.
    Target* rammer = Target::create(kHeroAt, {40.0f, 40.0f});
    mediator().addESprite(rammer, 0);
    Target* shot = Target::create(kHeroAt, {10.0f, 10.0f});
    mediator().addEnemyBullet(shot);
    const engine::RefPtr<PropItem> pulled = drop(0, {240.0f, 400.0f});
    drop(11, kHeroAt);
    headless.step();
    EXPECT_TRUE(plane.expired()) << "freed in the middle of the pass";
    EXPECT_TRUE(rammer->hits.empty()) << "nothing touches a hero that is gone";
    EXPECT_FALSE(shot->isDead());
    EXPECT_EQ(mediator().getHeroPlane(), nullptr);

    // A pick-up ticked later, with the magnet on, has nothing to pull it: it falls.
    const float y = pulled->positionY();
    pulled->tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(pulled->positionY(), y - 1.5f);
    GameDate::isMagnet = false;
    GameDate::score = 0;
    pulled->setReomve(true, 0.0f);
    EXPECT_EQ(GameDate::score, 10) << "collected without a hero: the score only";
    // Nothing is checked after these frames; they have to run through without a hero.
    headless.step(30);
}

}  // namespace
}  // namespace battletest
