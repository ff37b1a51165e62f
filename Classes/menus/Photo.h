#pragma once

#include <string>
#include <vector>
#include "engine/scene/BackdropLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

// The help page of the start menu: "help.jpg" zooms in; a tap once it is open zooms it out and
// closes it. It takes every touch while it is shown. Where keys and a gamepad play, the page
// is "help_desk.jpg", with the keys as the host binds them.
class Photo : public engine::BackdropLayer {
public:
    static Photo* createPhote(int kind);
    using engine::BackdropLayer::init;
    bool init(int kind);
    // The end of a zoom: the first opens the page, the second removes it.
    void endAction();

    [[nodiscard]] bool isOpen() const { return isOpen_; }
    [[nodiscard]] engine::Sprite* picture() const { return picture_; }
    // The keys written on the desktop's page, one line per action; empty on a phone.
    [[nodiscard]] const std::vector<engine::Label*>& keyLines() const { return keyLines_; }

protected:
    ~Photo() override;

private:
    void zoom(float scale);
    void addKeys();

    engine::Sprite* picture_ = nullptr;  // A child.
    bool isOpen_ = false;
    std::string image_;
    std::vector<engine::Label*> keyLines_;  // Children of the picture.
};
