/*
 * Walks a built shop's scene graph and gathers a line of text for each fault it meets, so an empty
 * list means that nothing was found. One list passes through the checks for blank sprites,
 * buttons, rows and gold in turn, and each appends to it. A check gives up early only when the
 * part it would look inside is gone; otherwise it carries on, so one call can report several
 * faults.
 */
#include "tests/game/support/ShopAudit.h"

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/menus/ShopItem.h"
#include "Classes/menus/ShopScene.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/widgets/ScrollView.h"
#include "tests/game/support/GameTest.h"

namespace gametest {

namespace {

const engine::Vec2 kGoldIcon{425, 765};

struct Button {
    const char* name;
    engine::Vec2 at;
};
// Each point serves twice: to find the item by its position and as the place of the tap, so it
// must equal the item's position exactly.
constexpr Button kButtons[] = {{"back button", {62, 30}}, {"start button", {420, 31}}};

// Through the scene graph only: the shop's own pointers to its parts would dangle once a part
// had been taken away.
template <class T>
const T* childOf(const engine::Node& node) {
    // Looks at direct children only and takes the first match in child order; a T nested deeper
    // gives null.
    for (const engine::Node* child : node.children()) {
        if (const auto* found = dynamic_cast<const T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

// Why a menu would not take a tap at all: the dispatcher skips a hidden, paused or detached one.
std::string menuState(const engine::Menu& menu) {
    // Only the first reason that holds is given, and an empty string means that none does;
    // itemState answers the same way.
    if (!menu.isRunning()) {
        return "not running";
    }
    if (!menu.isVisible()) {
        return "hidden";
    }
    return menu.isPaused() ? "paused" : "";
}

// Why one item would not take a tap.
std::string itemState(const engine::MenuItem& item) {
    if (!item.isEnabled()) {
        return "disabled";
    }
    if (!item.isVisible()) {
        return "hidden";
    }
    if (item.contentSize().width <= 0 || item.contentSize().height <= 0) {
        return "of no size";
    }
    return "";
}

void auditButtons(const ShopScene& shop, std::vector<std::string>& faults) {
    const engine::Menu* menu = childOf<engine::Menu>(shop);
    if (menu == nullptr) {
        faults.emplace_back("no menu (back and start buttons)");
        return;
    }
    // A menu that takes no tap is noted without returning, so its buttons are still checked one by
    // one.
    if (const std::string state = menuState(*menu); !state.empty()) {
        faults.push_back("menu " + state);
    }
    for (const Button& button : kButtons) {
        // By the item that stands there: an item of no size still holds its own centre.
        const engine::MenuItem* item = nullptr;
        for (const engine::Node* child : menu->children()) {
            // With several children at the point the last one counts, and if that one is not a
            // menu item the cast leaves null, reported as "not there".
            if (child->position() == button.at) {
                item = dynamic_cast<const engine::MenuItem*>(child);
            }
        }
        std::string why = item == nullptr ? "not there" : itemState(*item);
        // Asked only once the item itself has no fault, so that a disabled or hidden button is
        // reported for its own reason and not as covered.
        if (why.empty() && menu->itemAt(button.at) != item) {
            why = "covered by another item";
        }
        if (!why.empty()) {
            faults.push_back(std::string(button.name) + " takes no tap: " + why);
        }
    }
}

void auditRows(const ShopScene& shop, std::vector<std::string>& faults) {
    const engine::ScrollView* view = childOf<engine::ScrollView>(shop);
    if (view == nullptr || view->container() == nullptr) {
        faults.emplace_back("no scroll view with the rows");
        return;
    }
    for (int index = 1; index <= 5; ++index) {
        const std::string name = "row " + std::to_string(index);
        // Rows are found by tag, counted from 1: row 3 carries kRowTagBase + 3. A missing row is
        // noted and the loop goes on to the next.
        const auto* row = dynamic_cast<const ShopItem*>(
            view->container()->getChildByTag(index + ShopScene::kRowTagBase));
        if (row == nullptr) {
            faults.push_back(name + " missing");
            continue;
        }
        const engine::Menu* menu = childOf<engine::Menu>(*row);
        if (menu == nullptr || menu->children().empty()) {
            faults.push_back(name + " has no button");
            continue;
        }
        if (const std::string state = menuState(*menu); !state.empty()) {
            faults.push_back(name + "'s menu " + state);
        }
        const auto* button = dynamic_cast<const engine::MenuItem*>(menu->children().front());
        // The null test comes first because itemState needs a real item; a first child of another
        // type reads "row 2's button not an item".
        if (const std::string state = button != nullptr ? itemState(*button) : "not an item";
            !state.empty()) {
            faults.push_back(name + "'s button " + state);
        }
    }
}

void auditGold(const ShopScene& shop, std::vector<std::string>& faults) {
    bool icon = false;
    for (const engine::Node* child : shop.children()) {
        // Any sprite at the exact spot will do, whatever it shows.
        icon = icon || (dynamic_cast<const engine::Sprite*>(child) != nullptr &&
                        child->position() == kGoldIcon);
    }
    if (!icon) {
        faults.emplace_back("no gold icon");
    }
    const engine::LabelAtlas* label = childOf<engine::LabelAtlas>(shop);
    if (label == nullptr) {
        faults.emplace_back("no gold label");
    } else if (label->string() != std::to_string(GameDate::gold)) {
        faults.push_back("gold label reads " + label->string() + " of " +
                         std::to_string(GameDate::gold));
    }
    // Compared apart from the label, since either can be wrong alone: with a balance of 120, a
    // label of "120" and 100 in the store, only "gold 120 but 100 stored" is added.
    if (const int stored = Common::getIntegerForKey("Gold"); stored != GameDate::gold) {
        faults.push_back("gold " + std::to_string(GameDate::gold) + " but " +
                         std::to_string(stored) + " stored");
    }
}

}  // namespace

std::vector<std::string> shopFaults(const ShopScene& shop) {
    std::vector<std::string> faults;
    for (const std::string& blank : GameTest::emptySprites(shop)) {
        faults.push_back("blank " + blank);
    }
    auditButtons(shop, faults);
    auditRows(shop, faults);
    auditGold(shop, faults);
    return faults;
}

}  // namespace gametest
