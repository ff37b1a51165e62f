/*
 * Keeps a callback with an enabled and a selected flag, and runs the callback on activate. Touch
 * tracking is left to the caller, which finds an item through containsWorldPoint and marks it with
 * selected and unselected.
 */
#include "engine/widgets/MenuItem.h"

#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createWith<MenuItem>(
        [&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) {
        return;
    }
    // The callback may drop the last reference to the item, or replace itself.
    const RefPtr<MenuItem> keep(this);
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    // Leaves selected_ as it is; activate() reads the flag when called.
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    const Size size = contentSize();
    // Tested in the item's own space: at size 100 by 40, local (50, 20) is inside and (120, 20) is
    // not.
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine
