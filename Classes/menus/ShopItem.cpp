/*
 * Runs one shop row, which is either an upgrade with levels or a wing to choose. Both kinds work
 * by two taps around armed_: on an upgrade the first tap opens the offer and the second buys,
 * while on a wing the first selects and the second lets go. Row 3 behaves like an offer until it
 * has been bought. Gold and the selected wing live in GameDate, and levels and the purchase are
 * stored through Common.
 */
#include "Classes/menus/ShopItem.h"

#include <algorithm>
#include <string>

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/tools/NumberNode.h"
#include "Classes/tools/Tip.h"
#include "engine/base/Ref.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

constexpr const char* kPanel = "itempanel.png";
constexpr const char* kArmedPanel = "itempanel_2.png";
const engine::Vec2 kSpentGoldAt{380, 700};

std::string numbered(const char* prefix, int index) {
    return prefix + std::to_string(index) + ".png";
}

}  // namespace

ShopItem* ShopItem::ItemInit(int index, ShopScene* shop) {
    return engine::createWith<ShopItem>([&](ShopItem& item) { return item.myInit(index, shop); });
}

bool ShopItem::myInit(int index, ShopScene* shop) {
    if (!Node::init()) {
        return false;
    }
    shop_ = shop;
    index_ = index;
    armed_ = false;
    level_ = 0;

    panel_ = engine::Sprite::createWithSpriteFrameName(kPanel);
    panel_->setPosition(240, 0);
    addChild(panel_, 0);
    // enemyNum holds the selected wing as its row minus 2, with 0 for none: 2 highlights row 4.
    // The isUpgrade() test keeps 0 from matching row 2.
    if (!isUpgrade() && index_ == GameDate::enemyNum + 2) {
        setArmed(true);
    }
    icon_ = engine::Sprite::createWithSpriteFrameName(numbered("item_s_", index));
    icon_->setPosition(120, 0);
    addChild(icon_, 0);
    nameSprite_ = engine::Sprite::createWithSpriteFrameName(numbered("item_n_", index));
    addChild(nameSprite_, 6);

    engine::MenuItemSprite* button = nullptr;
    auto tapped = [this](engine::MenuItem* item) { buyCallback(item); };
    if (isUpgrade()) {
        barBack_ = engine::Sprite::createWithSpriteFrameName("bar_s_0.png");
        barBack_->setPosition(195, 0);
        addChild(barBack_, 0);
        icon_->setPositionX(85);
        button =
            engine::MenuItemSprite::createWithFrameNames("qh_btn_0.png", "qh_btn_1.png", tapped);
        button->setPosition(362, 0);
        // A level edited outside the game is kept to the levels there are, so that its price
        // and bar stay within reach of the arithmetic.
        level_ = std::clamp(Common::getIntegerForKey(storageKey()), 0, kMaxLevel);
        upDateBar(level_);
        nameSprite_->setPosition(150, 0);
        nameSprite_->setScale(0.7f);
        // An upgrade row starts in its status view; the name and price wait for showOpened(true).
        nameSprite_->setVisible(false);
        addPriceLabel(std::to_string(priceFor(level_)));
    } else {
        nameSprite_->setPosition(360, -2);
        button = engine::MenuItemSprite::createWithFrameNames("wing_btn_0.png", "wing_btn_1.png",
                                                              tapped);
        button->setPosition(360, -2);
        // Only row 3 has to be bought, so only it gets a price and the second name picture. On
        // rows 4 and 5 priceMark_ and priceLabel_ stay null.
        if (index_ == 3) {
            priceMark_ = engine::Sprite::createWithSpriteFrameName("item_wn_3.png");
            priceMark_->setPosition(150, 0);
            priceMark_->setScale(0.7f);
            priceMark_->setVisible(false);
            addChild(priceMark_, 6);
            addPriceLabel(std::to_string(kWingPrice));
        }
    }
    addChild(engine::Menu::createWithItems({button}), 5);
    return true;
}

void ShopItem::addPriceLabel(const std::string& text) {
    priceLabel_ = engine::Label::createWithTTF(text, "fonts/arial.ttf", 18);
    priceLabel_->setPosition(148, -28);
    priceLabel_->setColor({224, 255, 184});
    priceLabel_->setVisible(false);
    addChild(priceLabel_, 2);
}

// The levels are saved under these exact strings, so changing their spelling would lose what
// players have stored.
const char* ShopItem::storageKey() const {
    return index_ == 1 ? "protectTiem" : "Hplv";
}

void ShopItem::upDateBar(int level) {
    // The old bar is removed first, so that calling this again does not stack bars.
    if (bar_ != nullptr) {
        bar_->removeFromParent();
    }
    bar_ = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("bar_s_1.png"));
    bar_->setMidpoint({0, 0});
    bar_->setBarChangeRate({1, 0});
    bar_->setPosition(195, 0);
    // Level 0 already shows 10 percent, and level 9, the highest, fills the bar.
    bar_->setPercentage(static_cast<float>((level + 1) * 10));
    addChild(bar_, 2);
}

void ShopItem::setArmed(bool armed) {
    armed_ = armed;
    panel_->setSpriteFrameByName(armed ? kArmedPanel : kPanel);
}

// For upgrade rows only: barBack_ and bar_ do not exist on a wing row.
void ShopItem::showOpened(bool opened) {
    icon_->setVisible(!opened);
    barBack_->setVisible(!opened);
    bar_->setVisible(!opened);
    nameSprite_->setVisible(opened);
    priceLabel_->setVisible(opened);
    setArmed(opened);
}

void ShopItem::buyCallback(engine::MenuItem* /*item*/) {
    if (isUpgrade()) {
        // At the highest level there is nothing left to sell, so the tap is ignored.
        if (level_ >= kMaxLevel) {
            return;
        }
        if (!armed_) {
            showOpened(true);
        } else {
            buyUpgrade();
        }
        return;
    }
    tapWing();
}

void ShopItem::buyUpgrade() {
    // Taken before the level rises, because priceFor() would then give the next price. From level
    // 2 the cost is 3000; afterwards the level is 3, the bar shows 40 percent and the label reads
    // 4000.
    const int price = priceFor(level_);
    // Exactly the price is enough, as it is for the wing plane and the shot levels.
    if (!GameDate::spendGold(price)) {
        // With too little gold nothing is changed or stored: the player gets the tip and the row
        // returns to its icon and bar.
        shop_->addChild(Tip::create(0), 10);
        showOpened(false);
        return;
    }
    ++level_;
    NumberNode::showSpentGold(shop_, price, kSpentGoldAt);
    bar_->setPercentage(static_cast<float>((level_ + 1) * 10));
    priceLabel_->setString(std::to_string(priceFor(level_)));
    Common::setIntegerForKey(storageKey(), level_, true);
    shop_->upDateItem(0, 0);
}

void ShopItem::tapWing() {
    // Rows 4 and 5 count as bought from the start; row 3 does once "wing_1" is stored. The value
    // is read before this tap's purchase and is not refreshed by it.
    const bool bought = index_ != 3 || Common::getBoolForKey("wing_1");
    if (!armed_) {
        if (bought) {
            setArmed(true);
            shop_->upDateItem(3, index_);
            GameDate::enemyNum = index_ - 2;
        } else {
            icon_->setVisible(false);
            priceMark_->setVisible(true);
            priceLabel_->setVisible(true);
            // Set directly and not through setArmed(), so the panel keeps its plain frame: an open
            // offer is not a selection.
            armed_ = true;
        }
        return;
    }
    if (!bought) {
        // Buying does not select the wing. The row closes below, and another tap is needed to
        // choose it.
        if (GameDate::spendGold(kWingPrice)) {
            NumberNode::showSpentGold(shop_, kWingPrice, kSpentGoldAt);
            Common::setBoolForKey("wing_1", true);
            shop_->upDateItem(0, 0);
        } else {
            shop_->addChild(Tip::create(0), 10);
        }
    }
    if (index_ == 3) {
        icon_->setVisible(true);
        priceMark_->setVisible(false);
        priceLabel_->setVisible(false);
    }
    // Only the selected wing gives up the choice: closing the wing 1 offer leaves another
    // wing's selection, which is still highlighted, in place.
    if (GameDate::enemyNum == index_ - 2) {
        GameDate::enemyNum = 0;
    }
    setArmed(false);
}

void ShopItem::upDateNum(int selectedIndex) {
    // The row that was just selected passes its own index and so keeps its highlight.
    if (index_ != selectedIndex && armed_) {
        setArmed(false);
    }
}
