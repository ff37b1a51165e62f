#pragma once

#include "engine/scene/BackdropLayer.h"
#include "engine/scene/Sprite.h"

// The help page of the start menu: "help.jpg" zooms in; a tap once it is open zooms it out and
// closes it. It takes every touch while it is shown.
class Photo : public engine::BackdropLayer {
public:
    static Photo* createPhote(int kind);
    using engine::BackdropLayer::init;
    bool init(int kind);
    // The end of a zoom: the first opens the page, the second removes it.
    void endAction();

    [[nodiscard]] bool isOpen() const { return isOpen_; }
    [[nodiscard]] engine::Sprite* picture() const { return picture_; }

protected:
    ~Photo() override;

private:
    void zoom(float scale);

    engine::Sprite* picture_ = nullptr;  // A child.
    bool isOpen_ = false;
};
