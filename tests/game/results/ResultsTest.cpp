// The end of a won battle: the victory banner over the battle, the results scene and its four
// reward cards, and the way on. Frames to look at go under results-frames/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/app/LoadingScene.h"
#include "Classes/battle/Play.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/menus/StartScene.h"
#include "Classes/results/Ending.h"
#include "Classes/results/Win.h"
#include "Classes/results/WinLayer.h"
#include "Classes/results/cardIcon.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/GameRandom.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// Indexed by card type, the number that is added to WinLayer::kCardTag to find the card. A tap on
// entry 2 therefore picks card(2).
constexpr Vec2 kCardAt[] = {{120.0f, 550.0f}, {360.0f, 550.0f}, {120.0f, 290.0f}, {360.0f, 290.0f}};
constexpr Vec2 kCloseButton{420.0f, 760.0f};
constexpr Vec2 kNextButton{80.0f, 44.0f};
// Long enough for any card to turn ("wcard" is 0.42 s).
constexpr float kTurnSeconds = 0.6f;

// Adds lookups for the results scene to the battle fixture. The panel and its cards are searched
// for on every call and not kept, because the tests replace scenes and panels as they go.
class Results : public BattleTest {
protected:
    // Reads the saved value, which the tests compare with the running one in GameDate to see when
    // a payment is written.
    static int stored(const std::string& key) { return Common::getIntegerForKey(key); }
    std::string capture(const std::string& name) {
        std::filesystem::create_directories("results-frames");
        std::string path = "results-frames/" + name + ".png";
        EXPECT_TRUE(headless.captureFrame(path)) << path;
        return path;
    }

    // The results scene, shown the way the banner shows it.
    WinLayer* showResults() {
        // The step lets the director put the new scene in place before panel() searches for it.
        engine::Director::instance().replaceScene(Win::createScene());
        headless.step();
        return panel();
    }
    // The banner is a WinLayer too, so the type alone is not enough: the panel is the one with a
    // child under the first card's tag. Null when there is none, as during the banner or after a
    // button was tapped.
    WinLayer* panel() const {
        for (WinLayer* layer : headless.findAllOf<WinLayer>()) {
            if (layer->getChildByTag(WinLayer::kCardTag) != nullptr) {
                return layer;
            }
        }
        return nullptr;
    }
    cardIcon* card(int type) const {
        WinLayer* layer = panel();
        return layer != nullptr
                   ? dynamic_cast<cardIcon*>(layer->getChildByTag(WinLayer::kCardTag + type))
                   : nullptr;
    }
    // Keeps the cards in index order, which the test of the dealt order depends on. Without a
    // panel the entries are null, so callers make sure of the panel first.
    std::vector<cardIcon*> others(int type) const {
        std::vector<cardIcon*> found;
        for (int i = 0; i < cardIcon::kValues; ++i) {
            if (i != type) {
                found.push_back(card(i));
            }
        }
        return found;
    }
    // Labels under `node` showing `text`.
    static int labelsShowing(const engine::Node& node, const std::string& text) {
        // Only direct children count. That tells the announcement on the layer from the same
        // amount written on a card.
        int count = 0;
        for (const engine::Node* child : node.children()) {
            const auto* label = dynamic_cast<const engine::Label*>(child);
            count += (label != nullptr && label->string() == text) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Results, TheBannerFreezesTheBattlePlaysAndOpensTheResults) {
    ASSERT_NE(enterQuiet(), nullptr);
    Play* battle = mediator().getPlayScene();
    WinLayer* banner = WinLayer::create();
    ASSERT_NE(banner, nullptr);
    banner->setType(WinLayer::kBanner);
    battle->addChild(banner, 10);
    // Both flags are read straight after addChild, with no time run, so the battle may not get
    // even one more frame.
    EXPECT_TRUE(GameDate::isPause);
    EXPECT_TRUE(GameDate::isBossTime);
    ASSERT_EQ(banner->childCount(), 1u);
    engine::Node* panelSprite = banner->children()[0];
    // The banner starts with this one child at a quarter of its size; the other two come when it
    // has grown.
    EXPECT_FLOAT_EQ(panelSprite->scale(), 0.25f);
    EXPECT_EQ(panelSprite->position(), Vec2(240.0f, 420.0f));

    // Nothing below the banner takes a touch.
    const Vec2 heroAt = hero().position();
    headless.drag({{240.0f, 200.0f}, {300.0f, 300.0f}});
    EXPECT_EQ(hero().position(), heroAt);
    headless.advance(0.25f - 3.0f / 60.0f);
    capture("banner-1-growing");

    // At full size step 1 begins and two more children join. They slide until they stand at 200
    // and 280, 40 to either side of the panel's 240.
    headless.advance(0.25f);
    EXPECT_FLOAT_EQ(panelSprite->scale(), 1.0f);
    EXPECT_EQ(banner->step(), 1);
    ASSERT_EQ(banner->childCount(), 3u);
    headless.advance(0.25f);
    capture("banner-2-sliding");
    headless.advance(0.25f);
    EXPECT_EQ(banner->children()[1]->position(), Vec2(200.0f, 420.0f));
    EXPECT_EQ(banner->children()[2]->position(), Vec2(280.0f, 420.0f));
    capture("banner-3-held");
    EXPECT_TRUE(GameDate::isPause) << "the battle stays frozen while the banner holds";

    headless.advance(1.5f);
    // The flags are static and outlive the battle scene, so left raised they would carry over into
    // the next battle.
    EXPECT_FALSE(GameDate::isPause);
    EXPECT_FALSE(GameDate::isBossTime);
    // One more step completes the change of scene; only then is Play gone and the results panel
    // up.
    headless.step();
    EXPECT_EQ(headless.findFirst<Play>(), nullptr);
    ASSERT_NE(headless.findFirst<Win>(), nullptr);
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(headless.countLogLines("Sprite"), 0u) << "every image is there";
}

TEST_F(Results, ThePickedCardPaysAtOnceAndTheOthersRevealAfterTheAnnouncement) {
    // Differs on purpose from the 500 in the store. The stored value stays 500 while the card
    // turns and then jumps to 700 plus the win, which shows when the payment is saved.
    GameDate::gold = 700;
    ASSERT_NE(showResults(), nullptr);
    WinLayer* layer = panel();
    ASSERT_FALSE(layer->closeItem()->isVisible());
    ASSERT_FALSE(layer->nextItem()->isVisible());
    for (int i = 0; i < cardIcon::kValues; ++i) {
        ASSERT_NE(card(i), nullptr);
        EXPECT_EQ(card(i)->position(), kCardAt[i]);
        EXPECT_TRUE(card(i)->isClosed());
        // A face-down card already answers 1500, so getGold tells nothing of the draw until the
        // card is opened.
        EXPECT_EQ(card(i)->getGold(), 1500);
    }
    capture("cards-1-face-down");

    // The buttons take no tap while hidden.
    headless.tap(kNextButton);
    headless.tap(kCloseButton);
    // Two steps give a wrongly accepted tap time to bring up the loading scene.
    headless.step(2);
    EXPECT_EQ(headless.findFirst<LoadingScene>(), nullptr);

    headless.tap(kCardAt[2]);
    cardIcon* picked = card(2);
    EXPECT_TRUE(picked->isPicked());
    // The value is settled by the touch itself and the turn only shows it, so it can be read
    // before any time has passed.
    const int won = picked->getGold();
    for (cardIcon* other : others(2)) {
        EXPECT_FALSE(other->isClosed()) << "dealt and locked in the same touch";
        EXPECT_FALSE(other->isPicked());
    }
    // A second card cannot be picked.
    headless.tap(kCardAt[1]);
    EXPECT_FALSE(card(1)->isPicked());
    EXPECT_EQ(stored("Gold"), 500) << "not before the card has turned";
    headless.advance(0.25f);
    capture("cards-2-turning");

    // Runs what is left of the 0.6 s since the tap, 0.35 s, so that the turn is over but the
    // announcement is not.
    headless.advance(kTurnSeconds - 0.25f);
    EXPECT_TRUE(picked->isShown());
    EXPECT_EQ(GameDate::gold, 700 + won);
    EXPECT_EQ(stored("Gold"), 700 + won);
    EXPECT_EQ(labelsShowing(*layer, std::to_string(won)), 1) << "the announcement";
    EXPECT_EQ(labelsShowing(*picked, std::to_string(won)), 1);
    for (cardIcon* other : others(2)) {
        EXPECT_FALSE(other->isShown());
    }
    EXPECT_FALSE(layer->nextItem()->isVisible());
    capture("cards-2-picked");

    // The end of the announcement brings up the buttons and sets the other cards turning. These
    // need a further turn before isShown() holds for them.
    headless.advance(1.5f);
    EXPECT_TRUE(layer->closeItem()->isVisible());
    EXPECT_TRUE(layer->nextItem()->isVisible());
    EXPECT_EQ(labelsShowing(*layer, std::to_string(won)), 0) << "the announcement is over";
    capture("cards-3-revealing");
    headless.advance(kTurnSeconds);
    for (cardIcon* other : others(2)) {
        EXPECT_TRUE(other->isShown());
        EXPECT_EQ(labelsShowing(*other, std::to_string(other->getGold())), 1);
        EXPECT_NE(other->color(), picked->color()) << "the picked card stands out";
    }
    EXPECT_EQ(picked->color(), engine::Color3B::white());
    // The three revealed cards show their amounts without adding them: the sum is the same as
    // before they turned.
    EXPECT_EQ(GameDate::gold, 700 + won) << "only the picked card pays";
    EXPECT_EQ(stored("Gold"), 700 + won);
    EXPECT_EQ(headless.countLogLines("Sprite"), 0u) << "every image is there";
    capture("cards-4-revealed");
}

TEST_F(Results, TheOtherCardsHoldTheValuesThePickLeaves) {
    struct Case {
        int picked;                   // The value index of the picked card.
        std::vector<int> othersHold;  // Sorted.
    };
    // Index 1 is the odd one: it leaves 1500 twice and no 2500. The other three leave one each of
    // 1500, 2500 and 5000. No row holds a 500.
    const std::vector<Case> cases = {
        {3, {1500, 2500, 5000}},
        {2, {1500, 2500, 5000}},
        {1, {1500, 1500, 5000}},
        {0, {1500, 2500, 5000}},
    };
    std::map<std::vector<int>, int> orders;  // The values of cards 1, 2, 3 in turn.
    for (const Case& c : cases) {
        // The order of the rest is random, so one round could pass by luck. Each round needs a new
        // results scene, because an opened panel takes no second pick.
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(c.picked);
            ASSERT_NE(showResults(), nullptr);
            // Called directly instead of by a tap, so that the case chooses the value index and
            // not the draw.
            panel()->openCard(0, c.picked, false);
            std::vector<int> held;
            for (cardIcon* other : others(0)) {
                EXPECT_FALSE(other->isClosed());
                EXPECT_EQ(cardIcon::goldFor(other->getMsgType()), other->getGold());
                held.push_back(other->getGold());
            }
            // Noted before the sort below destroys the order. Index 3 leaves three different
            // values and so six possible orders; asking for four of them in twelve rounds leaves
            // room for chance.
            if (c.picked == 3) {
                ++orders[held];
            }
            std::sort(held.begin(), held.end());
            EXPECT_EQ(held, c.othersHold);
        }
    }
    EXPECT_GE(orders.size(), 4u) << "the order is drawn, not fixed";
}

TEST_F(Results, CardOddsOverManySeededTurns) {
    // The draw's boundaries.
    struct Case {
        int r;
        int gold;
    };
    // Both ends of each band are tried. 0 to 65 are 66 numbers, 66 to 72 are 7, 73 to 94 are 22
    // and 95 to 99 are 5, which out of 100 gives the odds used further down.
    for (const Case c : {Case{0, 500}, Case{65, 500}, Case{66, 2500}, Case{72, 2500},
                         Case{73, 1500}, Case{94, 1500}, Case{95, 5000}, Case{99, 5000}}) {
        EXPECT_EQ(cardIcon::goldFor(cardIcon::msgTypeForDraw(c.r)), c.gold) << c.r;
    }

    // Real turns, each on a fresh panel of the results scene, by a tap on each card in turn.
    constexpr int kTurns = 4000;
    ASSERT_NE(showResults(), nullptr);
    Win* results = headless.findFirst<Win>();
    // Seeded once the scene is up, so that the turns begin from the same state on each run.
    GameRandom::seed(kSeed);
    std::map<int, int> won;
    for (int turn = 0; turn < kTurns; ++turn) {
        // The old panel goes first, so that the tap and card() can only meet the new one.
        panel()->removeFromParent();
        WinLayer* fresh = WinLayer::create();
        fresh->setType(WinLayer::kCards);
        results->addChild(fresh, 2);
        const int type = turn % cardIcon::kValues;
        headless.tap(kCardAt[type]);
        ASSERT_TRUE(card(type)->isPicked());
        // No time is advanced in the loop. The touch already fixes the value, so thousands of
        // turns need no animation.
        ++won[card(type)->getGold()];
    }
    // Four standard deviations of each share: a fair draw under any seed fails one of the four
    // about once in 4,000.
    const std::map<int, double> odds = {{500, 0.66}, {1500, 0.22}, {2500, 0.07}, {5000, 0.05}};
    for (const auto& [gold, p] : odds) {
        const double share = static_cast<double>(won[gold]) / kTurns;
        // For 500 gold the margin is 4 * sqrt(0.66 * 0.34 / 4000), about 0.03, so a share from
        // 0.63 to 0.69 passes. For 5000 gold it is about 0.014 around 0.05.
        EXPECT_NEAR(share, p, 4.0 * std::sqrt(p * (1.0 - p) / kTurns)) << gold;
    }
}

TEST_F(Results, ATouchIsTheCardsWhereItBeganNotWhereItEnded) {
    ASSERT_NE(showResults(), nullptr);
    // Beyond the card's reach: nothing turns.
    headless.tap(kCardAt[0] + Vec2(66.0f, 0.0f));
    // Misses at 66 across and 81 down, with the hit below at 64 across and 79 up, bracket a card's
    // reach between those distances from its centre.
    headless.tap(kCardAt[0] + Vec2(0.0f, -81.0f));
    // Picking one card opens them all, so four closed cards prove that neither tap landed.
    for (int i = 0; i < cardIcon::kValues; ++i) {
        EXPECT_TRUE(card(i)->isClosed()) << i;
    }
    // Down on card 3 near its edge, up far away.
    headless.drag({kCardAt[3] + Vec2(-64.0f, 79.0f), {240.0f, 700.0f}, {20.0f, 780.0f}});
    EXPECT_TRUE(card(3)->isPicked());
}

TEST_F(Results, ACardTurnsAndPaysEvenWithoutItsAnimations) {
    GameDate::gold = 0;
    ASSERT_NE(showResults(), nullptr);
    // Freed after the panel is built, so that just the turn lacks its animation. The payment and
    // the steps after it must not depend on that animation being found.
    Singleton<AnimatePacker>::getInstance()->freeAnimations("winui.xml");
    headless.tap(kCardAt[1]);
    headless.advance(kTurnSeconds);
    EXPECT_TRUE(card(1)->isShown());
    EXPECT_EQ(stored("Gold"), card(1)->getGold());
    // The rest of the chain has to run as well: the announcement, the other cards' turn and the
    // buttons.
    headless.advance(1.5f + kTurnSeconds);
    EXPECT_TRUE(panel()->nextItem()->isVisible());
}

TEST_F(Results, BothButtonsLeadToTheNextBattleOrAfterStageTwelveToTheMenu) {
    struct Case {
        Vec2 button;
        int stage;  // The last stage of the battle won.
        int next;   // The next battle's stage, or 0 for the start menu.
    };
    // Each button is tried after an ordinary battle, where the next stage is one higher. 12 is the
    // last stage and leads to the menu.
    for (const Case& c :
         {Case{kNextButton, 3, 4}, Case{kCloseButton, 9, 10}, Case{kNextButton, 12, 0}}) {
        SCOPED_TRACE(c.stage);
        GameDate::fStar = c.stage;
        // A value easy to recognise: it must survive into the next battle but be back at 0 in the
        // menu.
        GameDate::score = 1234;
        ASSERT_NE(showResults(), nullptr);
        headless.tap(kCardAt[0]);
        // 2 * 0.6 + 1.5 = 2.7 s covers the pick's turn, the announcement and the others' turn. A
        // tap before the buttons show would do nothing.
        headless.advance(2.0f * kTurnSeconds + 1.5f);
        const int gold = stored("Gold");
        headless.tap(c.button);
        EXPECT_EQ(panel(), nullptr) << "the panel goes at once";
        // Waits for either scene, whichever comes, for at most 60 steps. If neither does, the
        // asserts below report it.
        for (int i = 0; i < 60 && headless.findFirst<Play>() == nullptr &&
                        headless.findFirst<StartScene>() == nullptr;
             ++i) {
            headless.step();
        }
        if (c.next == 0) {
            ASSERT_NE(headless.findFirst<StartScene>(), nullptr);
            // A finished campaign starts over at stage 1 with no score, while the gold is kept.
            EXPECT_EQ(GameDate::fStar, 1);
            EXPECT_EQ(GameDate::score, 0);
            EXPECT_EQ(GameDate::gold, gold);
            headless.advance(1.0f);
            capture("menu-after-stage-12");
        } else {
            ASSERT_NE(headless.findFirst<Play>(), nullptr);
            EXPECT_EQ(GameDate::fStar, c.next);
            EXPECT_EQ(GameDate::score, 1234);
        }
    }
}

TEST_F(Results, AfterStageTwelveTheMenuOpensUnderTheEndingWithTheRunsScore) {
    // Stage 9 is the counter-check: the same taps after an ordinary battle must not bring up the
    // ending.
    for (int stage : {9, 12}) {
        SCOPED_TRACE(stage);
        GameDate::fStar = stage;
        GameDate::score = 98765;
        ASSERT_NE(showResults(), nullptr);
        headless.tap(kCardAt[1]);
        headless.advance(2.0f * kTurnSeconds + 1.5f);
        headless.tap(kNextButton);
        for (int i = 0; i < 60 && headless.findFirst<Play>() == nullptr &&
                        headless.findFirst<StartScene>() == nullptr;
             ++i) {
            headless.step();
        }
        auto* ending = headless.findFirst<Ending>();
        if (stage != 12) {
            EXPECT_EQ(ending, nullptr) << "only the last battle ends the campaign";
            continue;
        }
        ASSERT_NE(headless.findFirst<StartScene>(), nullptr) << "the route is the same";
        ASSERT_NE(ending, nullptr);
        EXPECT_EQ(ending->localZOrder(), Ending::kZOrder);
        // The way to the menu sets GameDate::score back to 0, so the ending has to have the run's
        // score from before that.
        EXPECT_EQ(ending->scoreLabel()->string(), "98765");
        EXPECT_NE(engine::TextureCache::instance().textureForKey(Ending::kImage), nullptr);
        headless.advance(1.0f);
        capture("ending");

        headless.tap({240.0f, 340.0f});  // Closes it; the start button under it takes nothing.
        headless.advance(0.5f);
        EXPECT_EQ(headless.findFirst<Ending>(), nullptr);
        EXPECT_NE(headless.findFirst<StartScene>(), nullptr);
        // The image is in the cache only while the ending is up; closing it must release the
        // texture as well.
        EXPECT_EQ(engine::TextureCache::instance().textureForKey(Ending::kImage), nullptr);
    }
    // Left alone, it closes by itself.
    Ending::expect(5);
    // No battle is won here: the call to expect() beforehand is enough for the menu to open with
    // the ending.
    engine::Director::instance().replaceScene(StartScene::scene());
    headless.step();
    ASSERT_NE(headless.findFirst<Ending>(), nullptr);
    // The extra half second leaves time for the closing, as after the tap above.
    headless.advance(Ending::kShownSeconds + 0.5f);
    EXPECT_EQ(headless.findFirst<Ending>(), nullptr);
}

}  // namespace
}  // namespace battletest
