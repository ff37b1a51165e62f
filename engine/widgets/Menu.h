#pragma once

#include <initializer_list>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/widgets/MenuItem.h"

namespace engine {

// A holder of menu items that turns touches into taps. It covers the design area from (0, 0),
// so items are placed in design points. It claims and swallows a touch that begins on one of its
// visible, enabled items (the front-most where they overlap), selects the item under the finger
// as it moves, and activates the item the touch ends on. One touch at a time. Like every
// node-bound listener it takes nothing while it, or a node above it, is paused or hidden; and
// front-most menus get touches first.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithItems(std::initializer_list<MenuItem*> items);
    bool init() override;

    // The visible, enabled item at a world point, front-most first, or null.
    [[nodiscard]] MenuItem* itemAt(Vec2 worldPoint) const;
    // The item under the finger of the touch in progress, or null.
    [[nodiscard]] MenuItem* selectedItem() const { return selectedItem_.get(); }

    void onEnter() override;
    // A touch in progress is dropped without a tap.
    void onExit() override;

protected:
    ~Menu() override = default;

private:
    // The item a touch is on, if the touch reaches this menu at all.
    [[nodiscard]] MenuItem* itemUnder(const Touch& touch) const;
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void dropTouch();
    void select(MenuItem* item);

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
    int touchId_ = 0;
};

}  // namespace engine
