#pragma once

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/MenuItem.h"
#include "engine/widgets/ScrollView.h"

class ShopItem;

// The hangar shop between the start menu and a battle: five rows in a scrolling container
// (shield time, armour and the three wing planes), the gold balance, and the back and start
// buttons.
class ShopScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static ShopScene* create() { return engine::createAutoreleased<ShopScene>(); }
    bool init() override;

    // 0: show the gold again and flush the store; 3: wing row `index` is now the selected one.
    void upDateItem(int what, int index);
    void menuBackCallback(engine::MenuItem* item);   // Back to the start menu.
    void menuStartCallback(engine::MenuItem* item);  // To the battle through the transition.

    // Rows carry the tags 11 to 15 (index + 10) in the container.
    static constexpr int kRowTagBase = 10;
    [[nodiscard]] ShopItem* row(int index) const;
    [[nodiscard]] engine::ScrollView* scrollView() const { return scrollView_; }
    [[nodiscard]] engine::LabelAtlas* goldLabel() const { return goldLabel_; }

protected:
    ~ShopScene() override;

private:
    void showGold();

    engine::Node* container_ = nullptr;  // Children, so held.
    engine::ScrollView* scrollView_ = nullptr;
    engine::LabelAtlas* goldLabel_ = nullptr;
};
