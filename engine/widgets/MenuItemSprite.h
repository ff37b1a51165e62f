#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/widgets/MenuItem.h"

namespace engine {

// A button of up to three images: the normal one, the selected one (shown while the finger is
// on the item) and the disabled one. A missing selected or disabled image shows the normal one
// instead. The item's content size is its normal image's. Any image can be replaced while the
// item is shown; the images are the item's children, laid from its lower left.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    // Sprites of frames in the sprite-frame cache; an empty name leaves that image out.
    static MenuItemSprite* createWithFrameNames(const std::string& normalFrame,
                                                const std::string& selectedFrame,
                                                Callback callback);
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Null removes the image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    [[nodiscard]] Node* normalImage() const { return normal_.get(); }
    [[nodiscard]] Node* selectedImage() const { return selected_.get(); }
    [[nodiscard]] Node* disabledImage() const { return disabled_.get(); }
    // The image on screen now.
    [[nodiscard]] Node* shownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    ~MenuItemSprite() override = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showImages();

    // Children of the item; held here too, so that an image taken off the item by other code
    // is never used after it dies.
    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
