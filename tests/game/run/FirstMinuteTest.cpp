// A battle's first minute as a returning player meets it, from the start menu through the shop:
// the first waves, the big enemy at 30 s, pick-ups collected, the first rocket wave, and the
// first boss event at 60 s. A bot steers at the pick-ups; the hero flies under its shield so
// that the minute is played out. The frames land in first-minute/ beside the test to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/Play.h"
#include "Classes/battle/enemies/BigEnemy.h"
#include "Classes/battle/enemies/FireRocket.h"
#include "Classes/battle/enemies/SmallEnemy.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/hero/PropItem.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/ShopScene.h"
#include "engine/base/RefPtr.h"
#include "tests/game/support/GameTest.h"

namespace {

using engine::Vec2;

using gametest::kMenuStart;
using gametest::kShopStart;
constexpr float kCruise = 170.0f;
// The longest finger move in one step. At 60 steps a second the bot covers at most 540 units a
// second, so far goals take it many frames.
constexpr float kMaxStep = 9.0f;

Mediator& mediator() {
    return *Singleton<Mediator>::getInstance();
}

// The fixture doubles as the bot. Its finger goes down once and stays down, so its position is
// kept from one step to the next.
class FirstMinuteTest : public gametest::GameTest {
protected:
    std::string capture(const std::string& name) {
        std::filesystem::create_directories("first-minute");
        const std::string path = "first-minute/" + name + ".png";
        EXPECT_TRUE(headless.captureFrame(path)) << path;
        return path;
    }

    // The nearest pick-up on screen, or the cruising spot under the middle.
    static Vec2 goal(const HeroPlane& hero) {
        Vec2 best(240.0f, kCruise);
        float nearest = 1e9f;
        // Pick-ups share this list with rockets and other fire, hence the cast. Dead ones and
        // those still above 780 are not chased.
        for (EnemySpriteModel* entity : mediator().enemyFire()) {
            auto* item = dynamic_cast<PropItem*>(entity);
            if (item == nullptr || item->isDead() || item->positionY() > 780.0f) {
                continue;
            }
            const float d = (item->position() - hero.position()).length();
            if (d < nearest) {
                nearest = d;
                // Aims 40 below the pick-up but never under 60: one at y = 300 gives 260, one at y
                // = 80 gives 60 instead of 40. The distance compared is to the pick-up itself, not
                // to this point.
                best = {item->positionX(), std::max(item->positionY() - 40.0f, 60.0f)};
            }
        }
        return best;
    }

    // One step's worth of steering, queued for the next step.
    void steer(const HeroPlane& hero) {
        // The finger need not land on the hero, since steering works by how far the finger moves
        // and not by where it is.
        if (!fingerDown_) {
            finger_ = {240.0f, 300.0f};
            headless.touchDown(finger_);
            fingerDown_ = true;
        }
        Vec2 gap = goal(hero) - hero.position();
        const float length = gap.length();
        // Shortens a long gap but keeps its direction: 90 units are scaled by 0.1 to 9. A shorter
        // gap is used whole, so the goal is not overshot, and a gap of zero never reaches the
        // division.
        if (length > kMaxStep) {
            gap = gap * (kMaxStep / length);
        }
        finger_ = finger_ + gap;
        headless.touchMove(finger_);
    }

    Vec2 finger_;
    bool fingerDown_ = false;
};

TEST_F(FirstMinuteTest, FromTheMenuToTheFirstBossEventTheEnemySideFillsTheMinute) {
    // Copies the current settings and changes the seed alone, before the battle starts, so that
    // its draws repeat from run to run.
    GameSettings settings = GameSettings::current();
    settings.seed = 20261225;
    GameSettings::setCurrent(settings);
    ASSERT_NE(openStartMenu(), nullptr);
    Common::setBoolForKey("isGuide", true);  // A returning player: no tutorial.
    headless.tap(kMenuStart);
    ASSERT_TRUE(stepUntil([this] { return headless.findFirst<ShopScene>() != nullptr; }));
    headless.tap(kShopStart);
    ASSERT_TRUE(stepUntil([this] { return headless.findFirst<Play>() != nullptr; }));
    // The loop below has to begin with the first live frame, because the first wave is expected
    // within 0.1 s of event time.
    ASSERT_TRUE(stepUntil([] { return !GameDate::isPause; }, 300)) << "ready-go lets go";

    // The references keep enemies and pick-ups alive after they leave the battle. Otherwise a new
    // object could reuse an old address and pass for one already seen, and the count at the end
    // could not read the items' last state.
    std::vector<engine::RefPtr<SmallEnemy>> smallSeen;
    std::vector<engine::RefPtr<PropItem>> itemsSeen;
    // Below zero means not seen yet, in this and the next two times.
    float smallAt = -1.0f;
    float bigAt = -1.0f;
    float rocketsAt = -1.0f;
    int warningFrame = -1000;
    // So far below zero that bigFrame + 150 cannot match a real frame before the big enemy has
    // come.
    int bigFrame = -100000;
    bool warningShot = false;
    bool fallShot = false;
    bool pickUpShot = false;
    int nextRegular = 2;
    // Two seconds more than the 60 expected, so that a boss event that fails to come ends in a
    // failed check and not in an endless loop.
    for (int frame = 0; frame < 62 * 60 && mediator().bossCount() == 0; ++frame) {
        HeroPlane* hero = mediator().getHeroPlane();
        ASSERT_NE(hero, nullptr);
        // Renewed before the step whenever it has run out, so that no frame is played without it.
        if (!hero->isShieldOn()) {
            hero->addProtect();
        }
        steer(*hero);
        headless.step();
        const float t = mediator().eventTime();

        for (EnemySpriteModel* enemy : mediator().enemies()) {
            if (auto* big = dynamic_cast<BigEnemy*>(enemy); big != nullptr && bigAt < 0.0f) {
                bigAt = t;
            }
            if (auto* small = dynamic_cast<SmallEnemy*>(enemy);
                small != nullptr &&
                std::find(smallSeen.begin(), smallSeen.end(), small) == smallSeen.end()) {
                smallSeen.emplace_back(small);
                smallAt = smallAt < 0.0f ? t : smallAt;
            }
        }
        bool warning = false;
        bool falling = false;
        for (EnemySpriteModel* entity : mediator().enemyFire()) {
            if (auto* rocket = dynamic_cast<FireRocket*>(entity)) {
                rocketsAt = rocketsAt < 0.0f ? t : rocketsAt;
                warning =
                    warning || (rocket->warning() != nullptr && rocket->warning()->isVisible());
                // Counts a rocket only when it is launched and below 700, so that the shot shows
                // it well inside the picture.
                falling = falling || (rocket->isLaunched() && rocket->positionY() < 700.0f);
            }
            if (auto* item = dynamic_cast<PropItem*>(entity);
                item != nullptr &&
                std::find(itemsSeen.begin(), itemsSeen.end(), item) == itemsSeen.end()) {
                itemsSeen.emplace_back(item);
            }
        }
        if (warning && warningFrame < 0) {
            warningFrame = frame;
        }
        // A while into the wave, when more than one warning blinks, at a lit moment.
        if (!warningShot && warning && frame >= warningFrame + 40) {
            warningShot = true;
            capture("rocket-warnings");
        }
        if (falling && !fallShot) {
            fallShot = true;
            capture("rocket-fall");
        }
        if (!pickUpShot) {
            for (const engine::RefPtr<PropItem>& item : itemsSeen) {
                // The pick-up is still alive and within 70 units here, so the shot catches it just
                // before it is taken.
                if (!item->isDead() && (item->position() - hero->position()).length() < 70.0f) {
                    pickUpShot = true;
                    capture("pick-up-collected");
                    break;
                }
            }
        }
        if (bigAt >= 0.0f && bigFrame < -1000) {
            bigFrame = frame;
        }
        // 150 frames are 2.5 s after the big enemy was first seen.
        if (frame == bigFrame + 150) {
            capture("big-enemy-firing");
        }
        // Gives a frame at 2, 6, 10 s and so on, named t02, t06, t10.
        if (t >= static_cast<float>(nextRegular)) {
            char name[32];
            std::snprintf(name, sizeof name, "t%02d", nextRegular);
            capture(name);
            nextRegular += 4;
        }
    }
    capture("boss-event");

    EXPECT_EQ(mediator().bossCount(), 1) << "the first boss event came";
    EXPECT_NEAR(mediator().eventTime(), 60.0f, 0.05f);
    // Needed beside the next check, as the starting value of -1 would pass for less than 0.1.
    EXPECT_GE(smallAt, 0.0f);
    EXPECT_LT(smallAt, 0.1f) << "the first wave on the first live frame";
    EXPECT_GT(smallSeen.size(), 30u) << "waves all through the minute";
    EXPECT_NEAR(bigAt, 30.0f, 0.05f) << "the big enemy at 30 s";
    EXPECT_GT(rocketsAt, 0.0f) << "a rocket wave";
    EXPECT_TRUE(warningShot && fallShot);
    int collected = 0;
    for (const engine::RefPtr<PropItem>& item : itemsSeen) {
        // A pick-up also dies by leaving at the bottom, so a dead one counts only if its top edge
        // is above 0. At y = -10 the edge is at 6.5 and it counts; at y = -17 it is at -0.5 and it
        // does not.
        collected += item->isDead() && item->positionY() + 16.5f > 0.0f ? 1 : 0;
    }
    EXPECT_GT(collected, 0) << "pick-ups collected";
    std::printf(
        "first minute: %zu small enemies, %zu pick-ups (%d collected), big enemy at "
        "%.2f s, rocket wave at %.2f s, score %d\n",
        smallSeen.size(), itemsSeen.size(), collected, bigAt, rocketsAt, GameDate::score);
}

}  // namespace
