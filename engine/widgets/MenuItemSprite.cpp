/*
 * Keeps up to three child nodes in slots and shows at most one, picked from the item's enabled and
 * selected flags. The factories lead to initWithImages, which fills the slots through
 * replaceImage. Each change of a slot or flag ends in showImages, which asks shownImage for the
 * pick and hides the rest.
 */
#include "engine/widgets/MenuItemSprite.h"

#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
Node* frameSprite(const std::string& frameName) {
    return frameName.empty() ? nullptr : Sprite::createWithSpriteFrameName(frameName);
}
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    return createWith<MenuItemSprite>([&](MenuItemSprite& item) {
        return item.initWithImages(normal, selected, disabled, std::move(callback));
    });
}

MenuItemSprite* MenuItemSprite::createWithFrameNames(const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     Callback callback) {
    return create(frameSprite(normalFrame), frameSprite(selectedFrame), std::move(callback));
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    Callback callback) {
    if (!initWithCallback(std::move(callback))) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Measured from the slot, not the argument: after null or a refused image the slot is empty
    // and the size falls back to Size().
    setContentSize(normal_ != nullptr ? normal_->contentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (image == slot.get()) {
        return;
    }
    // The slot still holds its reference here, so the old image outlives its removal from the
    // children.
    if (slot) {
        removeChild(slot.get(), true);
    }
    slot = nullptr;
    if (image != nullptr) {
        addChild(image);  // Refused, with a log line, when the image has a parent already.
        // The parent tells whether addChild took the image; a refused one leaves the slot empty.
        if (image->parent() == this) {
            image->setAnchorPoint({0.0f, 0.0f});
            image->setPosition(0.0f, 0.0f);
            slot = image;
        }
    }
    showImages();
}

Node* MenuItemSprite::shownImage() const {
    if (!isEnabled() && disabled_) {
        return disabled_.get();
    }
    // A disabled item without a disabled image falls through to the normal one, even while
    // selected.
    if (isEnabled() && isSelected() && selected_) {
        return selected_.get();
    }
    return normal_.get();
}

void MenuItemSprite::showImages() {
    // Null when no image fits, for example an unselected item with only a selected image; then
    // every image is hidden.
    const Node* shown = shownImage();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected() {
    // The base call comes first because showImages reads the selected flag.
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

}  // namespace engine
