#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/MenuItem.h"

class ShopScene;

// One row of the shop. Rows 1 and 2 sell the shield time and armour levels (0 to 9); rows 3
// to 5 choose a wing plane for the next battle, and row 3 must be bought once first.
class ShopItem : public engine::Node {
public:
    static constexpr int kMaxLevel = 9;
    static constexpr int kWingPrice = 2000;

    static ShopItem* ItemInit(int index, ShopScene* shop);
    bool myInit(int index, ShopScene* shop);

    void buyCallback(engine::MenuItem* item);
    // (Re)creates the bar of an upgrade row.
    void upDateBar(int level);
    // Another wing row was selected: this one lets go of its selection.
    void upDateNum(int selectedIndex);

    // The price of the level after `level`.
    [[nodiscard]] static int priceFor(int level) { return (level + 1) * 1000; }
    [[nodiscard]] bool isUpgrade() const { return index_ <= 2; }
    [[nodiscard]] int index() const { return index_; }
    [[nodiscard]] bool armed() const { return armed_; }
    [[nodiscard]] int level() const { return level_; }
    [[nodiscard]] engine::Sprite* panel() const { return panel_; }
    [[nodiscard]] engine::Sprite* icon() const { return icon_; }
    [[nodiscard]] engine::Sprite* nameSprite() const { return nameSprite_; }
    [[nodiscard]] engine::Sprite* barBack() const { return barBack_; }
    [[nodiscard]] engine::ProgressTimer* bar() const { return bar_; }
    [[nodiscard]] engine::Sprite* priceMark() const { return priceMark_; }
    [[nodiscard]] engine::Label* priceLabel() const { return priceLabel_; }

protected:
    ~ShopItem() override = default;

private:
    void buyUpgrade();
    void tapWing();
    void setArmed(bool armed);     // The flag and the panel's frame.
    void showOpened(bool opened);  // An upgrade row: offer (name, price) or status (icon, bar).
    [[nodiscard]] const char* storageKey() const;
    void addPriceLabel(const std::string& text);

    ShopScene* shop_ = nullptr;  // The parent screen, which outlives its rows.
    int index_ = 0;
    bool armed_ = false;
    int level_ = 0;
    // Children, so held.
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* nameSprite_ = nullptr;
    engine::Sprite* barBack_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    engine::Sprite* priceMark_ = nullptr;
    engine::Label* priceLabel_ = nullptr;
};
