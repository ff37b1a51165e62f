/*
 * Follows one touch from first contact to its end and turns it into a call of MenuItem::activate.
 * The listener's callbacks lead into touchBegan, touchMoved, touchEnded and dropTouch, which share
 * tracking_, touchId_ and selectedItem_. Changes of the selected item go through select, which
 * keeps selected and unselected calls paired.
 */
#include "engine/widgets/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/private/TouchGate.h"

namespace engine {

Menu* Menu::create() {
    return createAutoreleased<Menu>();
}

Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items) {
    Menu* menu = create();
    if (menu != nullptr) {
        for (MenuItem* item : items) {
            menu->addChild(item);
        }
    }
    return menu;
}

bool Menu::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Runtime::instance().designSize());
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The callbacks capture a bare this: a counted reference would make the menu and its listener
    // keep each other alive.
    listener_->onTouchBegan = [this](const Touch& touch) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](const Touch& touch) { touchMoved(touch); };
    listener_->onTouchEnded = [this](const Touch& touch) { touchEnded(touch); };
    listener_->onTouchCancelled = [this](const Touch&) { dropTouch(); };
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // Clean-up unregisters the listener; a menu that comes back registers it again.
    if (!listener_->isRegistered()) {
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_.get(), this);
    }
}

void Menu::onExit() {
    // If tracking_ stayed true, a menu that comes back would turn new touches down in touchBegan.
    dropTouch();
    Node::onExit();
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const std::vector<Node*>& items = children();
    // Last child first: where A and a later B overlap, B wins, but a disabled B lets the touch
    // through to A.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

MenuItem* Menu::itemUnder(const Touch& touch) const {
    return touchReaches(*this, touch.location()) ? itemAt(touch.location()) : nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    if (tracking_) {
        return false;
    }
    MenuItem* item = itemUnder(touch);
    if (item == nullptr) {
        return false;
    }
    tracking_ = true;
    touchId_ = touch.id();
    select(item);
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (tracking_ && touch.id() == touchId_) {
        // Off the items this selects null yet keeps tracking, so sliding onto any item, not just
        // the first, selects it.
        select(itemUnder(touch));
    }
}

void Menu::touchEnded(const Touch& touch) {
    if (!tracking_ || touch.id() != touchId_) {
        return;
    }
    // Held: the item's callback may remove the menu.
    const RefPtr<Menu> keep(this);
    // Reset before the callback runs, so it finds no touch in progress; the item is then looked up
    // afresh from the end position.
    dropTouch();
    if (MenuItem* item = itemUnder(touch)) {
        item->activate();
    }
}

void Menu::dropTouch() {
    select(nullptr);
    tracking_ = false;
}

void Menu::select(MenuItem* item) {
    // Moves within one item stop here, so selected() is not repeated.
    if (item == selectedItem_.get()) {
        return;
    }
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    selectedItem_ = item;
    if (item != nullptr) {
        item->selected();
    }
}

}  // namespace engine
