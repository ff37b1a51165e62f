/*
 * Plays the shop screen through taps at fixed points, then compares the rows, the balance in
 * memory, the balance on the label and the values in the store. The fixture's openShop empties the
 * store, writes the first-run values, sets the balance in memory and shows a new scene, in that
 * order. Upgrade rows and the first wing take one tap to open and a second to buy, while wings 2
 * and 3 are chosen by a single tap. The last tests damage a shop to see that the audit names the
 * fault, and land several taps in one frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/app/LoadingScene.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/ShopItem.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/menus/StartScene.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/NumberNode.h"
#include "Classes/tools/Tip.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "tests/game/support/GameTest.h"
#include "tests/game/support/ShopAudit.h"

namespace {

// Where the rows' buttons are on screen with the shop's first offset (content shifted down by
// 200 points): shield time, armour, wing 1, wing 2. Wing 3 needs a scroll.
const engine::Vec2 kShield{362, 610};
// A row at 655 in the content shows at 455 after the shift of 200. The wing buttons lie two points
// under their rows' positions: 500 - 200 - 2 = 298.
const engine::Vec2 kArmour{362, 455};
const engine::Vec2 kWing1{360, 298};
const engine::Vec2 kWing2{360, 143};

class Shop : public gametest::GameTest {
protected:
    // The first-run values put 500 in the store and the asked sum goes to memory alone, so the two
    // differ until something stores the balance. Tests use this to tell a sale, which writes Gold,
    // from a refusal, which leaves 500.
    ShopScene* openShop(int gold) {
        emptyStore();
        StartScene::writeFirstRunValues();
        GameDate::gold = gold;
        show(ShopScene::scene());
        return headless.findFirst<ShopScene>();
    }
    // Finds the scene afresh at each call, so it follows the newest shop. A shop must be showing,
    // and index runs from 1: shield, armour, then wings 1 to 3.
    ShopItem* row(int index) const { return headless.findFirst<ShopScene>()->row(index); }
    [[nodiscard]] std::size_t tips() const { return headless.findAllOf<Tip>().size(); }
    [[nodiscard]] std::size_t flyUps() const { return headless.findAllOf<NumberNode>().size(); }
    [[nodiscard]] std::string goldShown() const {
        return headless.findFirst<ShopScene>()->goldLabel()->string();
    }
    [[nodiscard]] static bool armedPanel(const ShopItem* item) {
        return item->panel()->displayFrame() ==
               engine::SpriteFrameCache::instance().spriteFrameByName("itempanel_2.png");
    }
};

TEST_F(Shop, ShowsEveryRowAndTheBalance) {
    ShopScene* shop = openShop(2345);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(emptySprites(*shop).empty());
    EXPECT_EQ(goldShown(), "2345");
    EXPECT_FLOAT_EQ(shop->goldLabel()->positionX() + shop->goldLabel()->contentSize().width,
                    400.0f);
    for (int index = 1; index <= 5; ++index) {
        ASSERT_NE(row(index), nullptr);
        EXPECT_FLOAT_EQ(row(index)->positionY(), 810.0f - 155.0f * (index - 1));
        EXPECT_FALSE(row(index)->armed());
    }
    EXPECT_EQ(shop->scrollView()->contentOffset(), engine::Vec2(0, -200));
    // Level 0 already fills a tenth of the bar and costs 1000; each level adds another tenth and
    // another 1000 to the price.
    EXPECT_FLOAT_EQ(row(1)->bar()->percentage(), 10.0f);
    EXPECT_EQ(row(2)->priceLabel()->string(), "1000");
}

// The price is 1000, so 999 is refused, 1000 leaves 0 and 1001 leaves 1. The first tap arms the
// row, trading its icon for the price, and the second tries to buy. A sale leaves the row armed; a
// refusal closes it and shows a tip.
TEST_F(Shop, AnUpgradeSellsAtExactlyItsPrice) {
    struct Case {
        int gold;
        bool sold;
    };
    for (const Case c : {Case{999, false}, Case{1000, true}, Case{1001, true}}) {
        openShop(c.gold);
        headless.tap(kShield);  // Opens the row.
        ASSERT_TRUE(row(1)->armed());
        EXPECT_FALSE(row(1)->icon()->isVisible());
        EXPECT_TRUE(row(1)->priceLabel()->isVisible());
        EXPECT_TRUE(armedPanel(row(1)));

        headless.tap(kShield);
        const int left = c.sold ? c.gold - 1000 : c.gold;
        EXPECT_EQ(GameDate::gold, left) << c.gold;
        EXPECT_EQ(stored("Gold"), c.sold ? left : 500) << "a refusal stores nothing";
        EXPECT_EQ(goldShown(), std::to_string(left)) << c.gold;
        EXPECT_EQ(stored("protectTiem"), c.sold ? 1 : 0) << c.gold;
        EXPECT_EQ(tips(), c.sold ? 0u : 1u) << c.gold;
        EXPECT_EQ(flyUps(), c.sold ? 1u : 0u) << c.gold;
        EXPECT_EQ(row(1)->armed(), c.sold) << "a refusal closes the row";
        EXPECT_EQ(row(1)->icon()->isVisible(), !c.sold);
    }
}

TEST_F(Shop, ShieldLevelsBoughtInARowRaiseBarPriceAndStoredBalance) {
    openShop(6000);
    headless.tap(kShield);
    // The prices are 1000, 2000 and 3000, so 6000 falls to 5000, 3000 and 0. One tap per level is
    // enough because the row stays open after a sale.
    const int balances[] = {5000, 3000, 0};
    for (int level = 1; level <= 3; ++level) {
        headless.tap(kShield);
        EXPECT_EQ(row(1)->level(), level);
        EXPECT_EQ(stored("Gold"), balances[level - 1]);
        EXPECT_EQ(goldShown(), std::to_string(balances[level - 1]));
        // Nothing waits to be written, so a purchase is flushed at once and not at some later
        // point.
        EXPECT_EQ(engine::KeyValueStore::instance().pendingCount(), 0u) << "flushed";
    }
    EXPECT_FLOAT_EQ(row(1)->bar()->percentage(), 40.0f);
    EXPECT_EQ(row(1)->priceLabel()->string(), "4000");
    EXPECT_EQ(stored("protectTiem"), 3);
    EXPECT_EQ(stored("Hplv"), 0);
}

TEST_F(Shop, TheNinthLevelIsFullAndTakesNoTaps) {
    StartScene::writeFirstRunValues();
    // The level is set after the first-run values and before the scene is built, which reads it.
    // openShop cannot be used here, since it would empty the store.
    Common::setIntegerForKey("Hplv", 9, true);
    GameDate::gold = 50000;
    show(ShopScene::scene());
    EXPECT_FLOAT_EQ(row(2)->bar()->percentage(), 100.0f);
    EXPECT_EQ(row(2)->priceLabel()->string(), "10000");
    headless.tap(kArmour);
    headless.tap(kArmour);
    EXPECT_FALSE(row(2)->armed());
    EXPECT_EQ(GameDate::gold, 50000);
    EXPECT_EQ(stored("Hplv"), 9);
}

TEST_F(Shop, HandEditedValuesOpenAUsableShop) {
    StartScene::writeFirstRunValues();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // Twenty digits do not fit a 64-bit integer. The level is read as the top one, 9, and the -4
    // below as 0, so neither leaves the range 0 to 9.
    const std::string huge = "99999999999999999999";
    store.setString("protectTiem",
                    velaSaveData(reinterpret_cast<const unsigned char*>(huge.data()), huge.size()));
    store.setString("Hplv", velaSaveData(reinterpret_cast<const unsigned char*>("-4"), 2));
    store.setString("Gold", "#500");  // Not the encoded form: reads as nothing.
    openStartMenu();
    EXPECT_EQ(GameDate::gold, 0);
    // Set after the menu has read the stored balance, or it would be overwritten. The sum is 647
    // below the largest 32-bit int; the full shield row ignores its tap and one armour level costs
    // 1000, leaving 2147482000.
    GameDate::gold = 2147483000;
    show(ShopScene::scene());
    EXPECT_EQ(row(1)->level(), 9);
    EXPECT_EQ(row(2)->level(), 0);
    EXPECT_FLOAT_EQ(row(2)->bar()->percentage(), 10.0f);
    headless.tap(kShield);
    headless.tap(kArmour);
    headless.tap(kArmour);
    EXPECT_EQ(GameDate::gold, 2147482000);
    EXPECT_EQ(stored("Hplv"), 1);
}

TEST_F(Shop, TheFirstWingIsBoughtOnceForTwoThousandThenChosen) {
    openShop(1999);
    headless.tap(kWing1);
    EXPECT_TRUE(row(3)->armed());
    EXPECT_TRUE(row(3)->priceMark()->isVisible());
    EXPECT_FALSE(row(3)->icon()->isVisible());
    headless.tap(kWing1);
    EXPECT_EQ(tips(), 1u);
    EXPECT_FALSE(engine::KeyValueStore::instance().getBool("wing_1"));
    EXPECT_FALSE(row(3)->armed());
    EXPECT_TRUE(row(3)->icon()->isVisible());
    EXPECT_FALSE(row(3)->priceMark()->isVisible());

    GameDate::gold = 2000;
    headless.tap(kWing1);
    headless.tap(kWing1);
    EXPECT_TRUE(engine::KeyValueStore::instance().getBool("wing_1"));
    EXPECT_EQ(GameDate::gold, 0);
    EXPECT_EQ(stored("Gold"), 0);
    EXPECT_EQ(flyUps(), 1u);
    EXPECT_EQ(GameDate::enemyNum, 0) << "bought, not yet chosen";

    headless.tap(kWing1);
    EXPECT_EQ(GameDate::enemyNum, 1);
    EXPECT_TRUE(armedPanel(row(3)));
    EXPECT_EQ(GameDate::gold, 0);
}

TEST_F(Shop, AtMostOneWingIsChosenAndTheChoiceFollowsTheHighlight) {
    openShop(0);
    headless.tap(kWing2);
    EXPECT_EQ(GameDate::enemyNum, 2);
    EXPECT_TRUE(row(4)->armed());

    // Wing 3 lies below the view: drag the content up first.
    headless.drag({{240, 200}, {240, 260}, {240, 330}, {240, 400}});
    // Time for the scroll to settle, so that the positions asked next still hold when they are
    // tapped.
    headless.advance(2.0f);
    const float wing3 = row(5)->convertToWorldSpace({360, -2}).y;
    // Unscrolled, the button would be at 190 - 200 - 2 = -12, below the screen; this makes sure
    // the drag brought it into reach.
    ASSERT_GT(wing3, 150.0f);
    headless.tap({360, wing3});
    EXPECT_EQ(GameDate::enemyNum, 3);
    EXPECT_TRUE(row(5)->armed());
    EXPECT_FALSE(row(4)->armed());
    EXPECT_FALSE(armedPanel(row(4)));

    // A tap on the chosen wing gives it up again: 0 means that no wing is chosen.
    headless.tap({360, wing3});
    EXPECT_EQ(GameDate::enemyNum, 0);
    EXPECT_FALSE(row(5)->armed());

    // Looking at the wing 1 offer and closing it leaves another wing's choice alone.
    headless.tap({360, wing3});
    const float wing1 = row(3)->convertToWorldSpace({360, -2}).y;
    // The first tap opens the offer, the second is refused because the balance is 0, and wing 3
    // stays chosen through both.
    headless.tap({360, wing1});
    headless.tap({360, wing1});
    EXPECT_EQ(GameDate::enemyNum, 3);
    EXPECT_TRUE(row(5)->armed());
}

TEST_F(Shop, TheChosenWingIsHighlightedWhenTheShopOpens) {
    GameDate::enemyNum = 2;
    openShop(0);
    EXPECT_TRUE(row(4)->armed());
    EXPECT_TRUE(armedPanel(row(4)));
    EXPECT_FALSE(row(3)->armed());
}

TEST_F(Shop, BackKeepsTheShopSheetAndStartLeavesThroughTheTransition) {
    openShop(100);
    // Changed with no purchase, so the stored 1234 can only come from leaving.
    GameDate::gold = 1234;
    headless.tap({62, 30});
    headless.step();
    EXPECT_NE(headless.findFirst<StartScene>(), nullptr);
    EXPECT_EQ(stored("Gold"), 1234) << "stored on leaving";
    EXPECT_NE(engine::SpriteFrameCache::instance().spriteFrameByName("itempanel.png"), nullptr);
    EXPECT_EQ(Singleton<AnimatePacker>::getInstance()->sheetsByFile().count("shop.xml"), 1u);

    show(ShopScene::scene());
    headless.tap({420, 31});
    headless.step();
    auto* loading = headless.findFirst<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->loadCode(), 1);
    // By now the shop's sheet has been freed, both the cached frames and the packer's record of
    // the file, whereas going back to the menu kept them.
    headless.advance(0.1f);
    EXPECT_EQ(engine::SpriteFrameCache::instance().spriteFrameByName("itempanel.png"), nullptr);
    EXPECT_EQ(Singleton<AnimatePacker>::getInstance()->sheetsByFile().count("shop.xml"), 0u);
}

// The random play checks every step that a shop still holds what it was built with; each fault
// must be named, and a blank told from a part taken away.
TEST_F(Shop, TheAuditNamesWhatAShopLacks) {
    // Looks among the scene's direct children, and null means there is no menu. The cast on the
    // last return gives both returns the same type, which the lambda needs.
    const auto menuOf = [](engine::Node* node) {
        for (engine::Node* child : node->children()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                return menu;
            }
        }
        return static_cast<engine::Menu*>(nullptr);
    };
    const auto startOf = [&](ShopScene* shop) {
        return dynamic_cast<engine::MenuItemSprite*>(menuOf(shop)->itemAt({420, 31}));
    };
    struct Case {
        const char* fault;
        std::function<void(ShopScene*)> harm;
    };
    const std::vector<Case> cases{
        {"", [](ShopScene*) {}},
        {"start button takes no tap: disabled",
         [&](ShopScene* shop) { startOf(shop)->setEnabled(false); }},
        {"no menu (back and start buttons)",
         [&](ShopScene* shop) { menuOf(shop)->removeFromParent(); }},
        {"row 3 missing", [](ShopScene* shop) { shop->row(3)->removeFromParent(); }},
        {"no scroll view with the rows",
         [](ShopScene* shop) { shop->scrollView()->removeFromParent(); }},
        {"gold label reads 700 of 800", [](ShopScene*) { GameDate::gold = 800; }},
    };
    for (const Case& c : cases) {
        ShopScene* shop = openShop(700);
        Common::setIntegerForKey("Gold", 700, true);
        ASSERT_TRUE(gametest::shopFaults(*shop).empty());
        c.harm(shop);
        const std::vector<std::string> faults = gametest::shopFaults(*shop);
        std::string all;
        for (const std::string& fault : faults) {
            all += fault + "; ";
        }
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.empty()) << all;
        } else {
            EXPECT_NE(all.find(c.fault), std::string::npos) << c.fault << " in " << all;
        }
    }

    // Built while its sheet was half written (a run reading an asset folder being rebuilt).
    const std::filesystem::path broken = std::filesystem::path(dataFolder + "-half-written");
    std::filesystem::create_directories(broken);
    const std::vector<std::string> folders = engine::FileUtils::instance().searchPaths();
    const std::string xml = engine::FileUtils::instance().fullPathForFilename("shop.xml");
    std::filesystem::copy_file(xml, broken / "shop.xml");
    std::filesystem::copy_file(engine::FileUtils::instance().fullPathForFilename("shop.plist"),
                               broken / "shop.plist");
    const std::string image = *engine::FileUtils::instance().readFile("shop.png");
    // The layout files are copied whole and the image is cut to its first half, so the frames are
    // described but the picture cannot be read in full.
    std::ofstream(broken / "shop.png", std::ios::binary) << image.substr(0, image.size() / 2);
    std::vector<std::string> first{broken.string()};
    first.insert(first.end(), folders.begin(), folders.end());
    // The sheet is still loaded from the shops above. Unless it is freed, the next shop would use
    // it and not look in the broken folder, which stands first in the search path.
    Singleton<AnimatePacker>::getInstance()->freeAnimations("shop.xml");
    engine::FileUtils::instance().setSearchPaths(first);
    const std::vector<std::string> faults = gametest::shopFaults(*openShop(700));
    // Restored before the first assertion, because a failing ASSERT leaves the test and later
    // tests would go on searching the broken folder.
    engine::FileUtils::instance().setSearchPaths(folders);
    std::filesystem::remove_all(broken);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front().rfind("blank ", 0), 0u) << faults.front();
    EXPECT_NE(std::find(faults.begin(), faults.end(), "start button takes no tap: of no size"),
              faults.end());
}

// Two fingers may tap in one frame: the later screen wins and whatever shop shows is whole,
// though the shop left unseen was built and freed in between.
TEST_F(Shop, TapsLandingInOneFrameLeaveOneWholeScreen) {
    engine::EventDispatcher& input = engine::Director::instance().eventDispatcher();
    // Sends a full tap for each point under its own touch id with no step in between, so they land
    // in one frame, then steps and returns the type name of the scene's first child.
    const auto tapTogether = [&](std::initializer_list<engine::Vec2> points) {
        int id = 1;
        for (const engine::Vec2 point : points) {
            input.touchBegan(id, point);
            input.touchEnded(id++, point);
        }
        headless.step(2);
        return std::string(typeid(*headless.scene()->children().front()).name());
    };
    const engine::Vec2 menuStart{240, 340};
    const engine::Vec2 shopBack{62, 30};
    const engine::Vec2 shopStart{420, 31};
    openStartMenu();
    ASSERT_EQ(tapTogether({menuStart, menuStart}), typeid(ShopScene).name());
    EXPECT_EQ(headless.findAllOf<ShopScene>().size(), 1u);
    EXPECT_TRUE(gametest::shopFaults(*headless.findFirst<ShopScene>()).empty());

    // The order decides: start then back ends in the menu, and back then start, below, ends in the
    // loading scene.
    EXPECT_EQ(tapTogether({shopStart, shopBack}), typeid(StartScene).name());
    ASSERT_EQ(tapTogether({menuStart}), typeid(ShopScene).name());
    EXPECT_TRUE(gametest::shopFaults(*headless.findFirst<ShopScene>()).empty());

    EXPECT_EQ(tapTogether({shopBack, shopStart}), typeid(LoadingScene).name());
}

}  // namespace
