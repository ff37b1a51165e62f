// The first battle's tutorial: its three lessons on the unfrozen-battle clock, the taps that
// end them, the hints it keeps away and the stored flag however the battle ends. Frames of each
// lesson go under guide-frames/.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/battle/enemies/EnemyBig2.h"
#include "Classes/battle/enemies/FireRocket.h"
#include "Classes/battle/hero/BigBoom.h"
#include "Classes/battle/hero/HeroRocket.h"
#include "Classes/battle/overlays/GuideLayer.h"
#include "Classes/battle/overlays/OverUI.h"
#include "Classes/battle/overlays/PauseUI.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/tools/finger.h"
#include "engine/asset/SpriteFrameCache.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// Starts from a store in which the tutorial has not been done, so the first battle entered creates
// the guide layer. The helpers move time on by steps and can therefore change what the battle
// shows.
class Guide : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Common::setBoolForKey("isGuide", false);
    }
    // A frame of the lesson, taken while the blinking finger is lit.
    std::string capture(const std::string& name) {
        auto* guide = headless.findFirst<GuideLayer>();
        // Gives the finger at most 20 steps to light up, then captures whatever is there. With no
        // guide layer the frame is taken at once.
        for (int i = 0; i < 20 && guide != nullptr && !guide->pointer()->isVisible(); ++i) {
            headless.step();
        }
        std::filesystem::create_directories("guide-frames");
        std::string path = "guide-frames/" + name + ".png";
        EXPECT_TRUE(headless.captureFrame(path)) << path;
        return path;
    }
    // Steps until `done` holds; the seconds it took, or -1 after `limit` seconds.
    float secondsUntil(const std::function<bool()>& done, float limit) {
        // The condition is tested before the first step, so one that already holds gives 0. A
        // second counts as 60 steps, and the -1 of a timeout fails both the EXPECT_NEAR and the
        // ASSERT_GT checks made on the result.
        for (int steps = 0; steps <= static_cast<int>(limit * 60.0f); ++steps) {
            if (done()) {
                return static_cast<float>(steps) / 60.0f;
            }
            headless.step();
        }
        return -1.0f;
    }
    static bool showsFrame(const engine::Sprite* sprite, const std::string& frame) {
        return sprite->displayFrame() ==
               engine::SpriteFrameCache::instance().spriteFrameByName(frame);
    }
};

TEST_F(Guide, ThreeLessonsEachWaitForTheirButtonsArea) {
    ASSERT_NE(enterBattle(headless, 1), nullptr);
    auto* guide = headless.findFirst<GuideLayer>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->parent(), &ui());
    EXPECT_EQ(guide->localZOrder(), 10);
    EXPECT_FALSE(guide->isVisible());
    releaseBattle(headless);
    EXPECT_EQ(guide->guideTime(), 0.0f) << "the clock stands still while ready-go freezes";

    // Shot level, 5 s into the unfrozen battle.
    const auto waiting = [guide] { return guide->isWaiting(); };
    EXPECT_NEAR(secondsUntil(waiting, 6.0f), 5.0f, 0.5f);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(GameDate::isPause);
    EXPECT_EQ(guide->step(), GuideLayer::kShotLevelLesson);
    EXPECT_EQ(guide->pointer()->position(), Vec2(446.0f, 700.0f));
    EXPECT_TRUE(showsFrame(guide->pointer(), "finger_1.png"));
    capture("1-shot-level-lesson");
    headless.advance(3.0f);
    // Three seconds of steps went by, yet the clock must read exactly 5. The later events are
    // timed on it, so a player who lingers on a lesson does not bring them nearer.
    EXPECT_EQ(guide->guideTime(), 5.0f) << "nor while a lesson waits";

    // Anywhere but its corner does nothing, the HUD's buttons under it included.
    for (const Vec2 miss : {Vec2{420.0f, 790.0f}, Vec2{446.0f, 750.0f}, Vec2{240.0f, 400.0f},
                            Vec2{35.0f, 765.0f}, Vec2{50.0f, 50.0f}}) {
        // The accepted tap further down is at (446, 775). The first miss is 26 points to its left,
        // the second 25 points below it. The last two lie on the pause and bomb buttons, which is
        // why the checks after the loop look for a pause panel and a spent bomb.
        headless.tap(miss);
        EXPECT_TRUE(guide->isWaiting()) << miss.x << "," << miss.y;
    }
    EXPECT_EQ(headless.findFirst<PauseUI>(), nullptr);
    EXPECT_EQ(Common::getIntegerForKey("boom"), 3);
    EXPECT_EQ(hero().shotLevel(0), 1);
    headless.tap({446.0f, 775.0f});
    EXPECT_FALSE(guide->isWaiting());
    EXPECT_FALSE(guide->isVisible());
    EXPECT_FALSE(GameDate::isPause);
    EXPECT_EQ(hero().shotLevel(0), 2) << "one level, bought by the lesson alone";
    EXPECT_EQ(GameDate::gold, 500 - HeroPlane::shotPrice(1));

    // A big enemy at 8 s and a rocket wave at 10 s, then the bomb at 11.5 s.
    EXPECT_NEAR(secondsUntil([] { return countOf<EnemyBig2>(mediator().enemies()) == 1; }, 4.0f),
                3.0f, 0.5f);
    // Each wait starts where the one before it ended, so the expected values are differences on
    // the guide's clock: 8 - 5 = 3, 10 - 8 = 2 and 11.5 - 10 = 1.5 seconds.
    EXPECT_NEAR(secondsUntil([] { return countOf<FireRocket>(mediator().enemyFire()) == 6; }, 3.0f),
                2.0f, 0.5f);
    EXPECT_EQ(headless.findFirst<finger>(), nullptr) << "the rocket wave's hint stays away";
    EXPECT_NEAR(secondsUntil(waiting, 2.0f), 1.5f, 0.5f);
    EXPECT_EQ(guide->step(), GuideLayer::kBombLesson);
    EXPECT_EQ(guide->pointer()->position(), Vec2(50.0f, 110.0f));
    EXPECT_TRUE(showsFrame(guide->pointer(), "finger_0.png"));
    EXPECT_TRUE(GameDate::isPause);
    capture("2-bomb-lesson");
    // These two taps miss the bomb button by 100 points, one to the right and one above. The
    // lesson must go on waiting and keep the battle frozen.
    headless.tap({150.0f, 50.0f});
    headless.tap({50.0f, 150.0f});
    EXPECT_TRUE(guide->isWaiting());
    headless.tap({50.0f, 50.0f});
    EXPECT_FALSE(guide->isWaiting());
    EXPECT_EQ(heroFireOf<BigBoom>(), 1);
    EXPECT_EQ(Common::getIntegerForKey("boom"), 3) << "the lesson's bomb is free";

    // Light, at 14.5 s.
    EXPECT_NEAR(secondsUntil(waiting, 4.0f), 3.0f, 0.5f);
    EXPECT_EQ(guide->step(), GuideLayer::kLightLesson);
    EXPECT_EQ(guide->pointer()->position(), Vec2(430.0f, 110.0f));
    capture("3-light-lesson");
    headless.tap({380.0f, 50.0f});
    headless.tap({430.0f, 100.0f});
    EXPECT_TRUE(guide->isWaiting());
    // Two finished lessons are not enough: the flag is still unset here and is stored only once
    // the third has been tapped away.
    EXPECT_FALSE(Common::getBoolForKey("isGuide"));
    headless.tap({430.0f, 50.0f});
    EXPECT_EQ(heroFireOf<HeroRocket>(), HeroRocket::kPods);
    EXPECT_EQ(Common::getIntegerForKey("light"), 5);
    // The layer has left the scene after this step. The raw pointer held in guide must not be used
    // from here on.
    headless.step();
    EXPECT_EQ(headless.findFirst<GuideLayer>(), nullptr);
    EXPECT_TRUE(Common::getBoolForKey("isGuide"));
    EXPECT_FALSE(GameDate::isFinger);
    EXPECT_FALSE(GameDate::isPause);
    EXPECT_EQ(headless.countLogLines("Sprite"), 0u) << "every frame is there";

    ASSERT_NE(enterBattle(headless, 1), nullptr);
    EXPECT_EQ(headless.findFirst<GuideLayer>(), nullptr) << "never again";
}

// The bomb lesson comes while a rocket wave's warnings blink: they freeze with the battle, and
// no missile launches while it waits.
TEST_F(Guide, ALessonFreezesTheRocketWaveWithItsWarnings) {
    ASSERT_NE(enterBattle(headless, 1), nullptr);
    auto* guide = headless.findFirst<GuideLayer>();
    ASSERT_NE(guide, nullptr);
    releaseBattle(headless);
    const auto waiting = [guide] { return guide->isWaiting(); };
    // The result must be above zero, which rejects a timeout (-1) as well as a lesson that was
    // already waiting when the count began.
    ASSERT_GT(secondsUntil(waiting, 6.0f), 0.0f);
    headless.tap({446.0f, 775.0f});
    // The first lesson has to be tapped away before this wait, or the clock would stay at 5. From
    // there the bomb lesson is 6.5 seconds off, inside the limit of 8.
    ASSERT_GT(secondsUntil(waiting, 8.0f), 0.0f);
    ASSERT_EQ(guide->step(), GuideLayer::kBombLesson);

    // Keeps the order of the mediator's list. The test relies on it later, when character i of the
    // frozen string is matched with rocket i of the wave.
    const auto rockets = [] {
        std::vector<FireRocket*> found;
        for (EnemySpriteModel* fire : mediator().enemyFire()) {
            if (auto* rocket = dynamic_cast<FireRocket*>(fire)) {
                found.push_back(rocket);
            }
        }
        return found;
    };
    // Writes one character per rocket: L for launched, - for no warning yet, 1 for a warning that
    // is lit and 0 for one blinked off. "10-" would be three rockets: lit, dark and not yet
    // warned. Comparing two such strings catches a blink, a new warning or a launch at once.
    const auto lit = [&rockets] {
        std::string shown;
        for (const FireRocket* rocket : rockets()) {
            shown += rocket->isLaunched()             ? 'L'
                     : rocket->warning() == nullptr   ? '-'
                     : rocket->warning()->isVisible() ? '1'
                                                      : '0';
        }
        return shown;
    };
    ASSERT_EQ(rockets().size(), 6u);
    const std::string frozen = lit();
    // The lesson has to fall in the middle of the wave, with three of the six rockets not yet
    // warned. Otherwise the freeze would not be tried on both kinds.
    EXPECT_EQ(std::count(frozen.begin(), frozen.end(), '-'), 3) << frozen;
    // Covers four seconds, long enough for a warning that still ran to blink or end.
    for (int step = 0; step < 240; ++step) {
        headless.step();
        ASSERT_EQ(lit(), frozen) << "step " << step << " of the lesson";
    }

    // Those that were warned go on blinking for the rest of their warning, then fall.
    std::vector<engine::RefPtr<FireRocket>> wave;
    // The wave holds counted references, so a rocket that leaves the battle during the next six
    // seconds can still be asked whether it launched, and its address stays unique as a map key.
    for (FireRocket* rocket : rockets()) {
        wave.emplace_back(rocket);
    }
    headless.tap({50.0f, 50.0f});
    ASSERT_FALSE(guide->isWaiting());
    std::map<const FireRocket*, int> launchedAt;
    for (int step = 1; step <= 360; ++step) {
        headless.step();
        for (const engine::RefPtr<FireRocket>& rocket : wave) {
            if (rocket->isLaunched()) {
                // emplace leaves an existing entry alone, so the map keeps the first step at which
                // a rocket was seen launched.
                launchedAt.emplace(rocket.get(), step);
            }
        }
    }
    ASSERT_EQ(launchedAt.size(), wave.size()) << "the wave goes on";
    for (std::size_t i = 0; i < wave.size(); ++i) {
        if (frozen[i] != '-') {
            // Had the warning time run out unseen during the lesson, the rocket would launch on
            // step 1 or soon after. At least 20 steps, a third of a second, must remain. Rockets
            // without a warning at the freeze are not held to this.
            EXPECT_GE(launchedAt[wave[i].get()], 20) << "rocket " << i;
        }
    }
}

TEST_F(Guide, NoOtherHintWhileItExists) {
    ASSERT_NE(enterLive(), nullptr);
    EXPECT_TRUE(GameDate::isFinger);
    // Hints are provoked in two ways, by a direct request and by a drop to low health. Neither may
    // put a finger on the screen while the guide layer exists.
    GameDate::addFinger(2);
    hero().hurt(90.0f);
    ASSERT_TRUE(ui().isBreakShown());
    headless.step();
    EXPECT_EQ(headless.findFirst<finger>(), nullptr);

    // Taking the layer away clears the flag, and the same request now succeeds. This shows that
    // the guide was what held the hint back before.
    headless.findFirst<GuideLayer>()->removeFromParent();
    EXPECT_FALSE(GameDate::isFinger);
    GameDate::addFinger(2);
    EXPECT_NE(headless.findFirst<finger>(), nullptr);
}

TEST_F(Guide, ItCountsAsDoneHoweverTheBattleEnds) {
    struct Case {
        const char* how;
        std::function<void(harness::Headless&)> end;
    };
    const Case cases[] = {
        {"the pause panel's menu button",
         [](harness::Headless& h) {
             h.tap({35.0f, 765.0f});
             h.tap({240.0f, 330.0f});
         }},
        {"game over, then retry",
         [](harness::Headless& h) {
             hero().hurt(500.0f);
             h.advance(1.1f);
             h.tap({340.0f, 290.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        resetGame();
        // The flag is cleared after resetGame(), so that whatever the reset stores cannot leave
        // the tutorial switched off for this case.
        Common::setBoolForKey("isGuide", false);
        ASSERT_NE(enterLive(), nullptr);
        ASSERT_NE(headless.findFirst<GuideLayer>(), nullptr);
        // One second is well short of the first lesson at 5, so the battle ends with no lesson
        // seen and the tutorial must still be stored as done.
        headless.advance(1.0f);
        c.end(headless);
        headless.step(10);
        EXPECT_EQ(headless.findFirst<GuideLayer>(), nullptr);
        EXPECT_TRUE(Common::getBoolForKey("isGuide"));
        // A retried battle may show a hint of its own, so the flag is not simply expected to be
        // false. It has to agree with whether a finger is really on the screen.
        EXPECT_EQ(GameDate::isFinger, headless.findFirst<finger>() != nullptr) << "not left on";
    }
}

}  // namespace
}  // namespace battletest
