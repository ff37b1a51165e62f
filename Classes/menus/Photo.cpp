/*
 * Shows a picture that zooms in, waits for a tap, zooms out and removes itself. Both zooms end in
 * endAction(), which uses isOpen_ to tell them apart: the flag is false until the first one has
 * finished. On a host with a keyboard, the names of the bound keys are written onto the picture.
 */
#include "Classes/menus/Photo.h"

#include "Classes/foundation/GameSettings.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/core/HostBridge.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace {
constexpr const char* kImage = "help.jpg";
// With the keys and the gamepad's buttons where they play.
constexpr const char* kKeysImage = "help_desk.jpg";
constexpr const char* kFont = "fonts/arial.ttf";
// The keyboard column of the picture's table, one row per action (picture points, y up).
constexpr float kKeysX = 220.0f;
constexpr float kFirstKeyRow = 222.0f;
constexpr float kKeyRowStep = 28.0f;
constexpr float kClosedScale = 0.05f;
constexpr float kZoomSeconds = 0.3f;
}  // namespace

Photo* Photo::createPhote(int kind) {
    return engine::createAutoreleased<Photo>(kind);
}

bool Photo::init(int /*kind*/) {
    if (!initWithColor({0.0f, 0.0f, 0.0f, 0.2f})) {
        return false;
    }
    // Kept in a member so that the destructor drops the very texture that was loaded, whatever the
    // settings say by then.
    image_ = GameSettings::current().keyboard ? kKeysImage : kImage;
    picture_ = engine::Sprite::create(image_);
    if (GameSettings::current().keyboard) {
        addKeys();
    }
    picture_->setPosition(240, 400);
    picture_->setScale(kClosedScale);
    addChild(picture_);
    zoom(1.0f);

    engine::EventListenerTouchOneByOne* touches =
        engine::Director::instance().eventDispatcher().addModalTouchListener(this);
    // A tap during the opening zoom is ignored, since isOpen_ is still false.
    touches->onTouchEnded = [this](const engine::Touch&) {
        if (isOpen_) {
            zoom(kClosedScale);
        }
    };
    return true;
}

Photo::~Photo() {
    engine::TextureCache::instance().removeTextureForKey(image_);
}

void Photo::addKeys() {
    using engine::KeyCode;
    const auto key = [](KeyCode code) { return engine::hostKeyName(code); };
    // The order must match the rows drawn in the picture's table. The first four lines use the
    // host's names for the bound keys; the last two are fixed text.
    const std::string rows[] = {
        "arrows, " + key(KeyCode::Up) + " " + key(KeyCode::Left) + " " + key(KeyCode::Down) + " " +
            key(KeyCode::Right),
        key(KeyCode::Primary),
        key(KeyCode::Secondary),
        key(KeyCode::Pause),
        "Escape, Backspace",
        "F11, Alt+Enter",
    };
    // Rows run downwards from 222 in steps of 28, so the six lines end at 82. As children of the
    // picture they scale with it.
    float y = kFirstKeyRow;
    for (const std::string& row : rows) {
        engine::Label* line = engine::Label::createWithTTF(row, kFont, 16);
        line->setPosition(kKeysX, y);
        picture_->addChild(line);
        keyLines_.push_back(line);
        y -= kKeyRowStep;
    }
}

void Photo::zoom(float scale) {
    picture_->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kZoomSeconds, scale),
                                 engine::CallFunc::create([this] { endAction(); })));
}

void Photo::endAction() {
    if (!isOpen_) {
        isOpen_ = true;
        return;
    }
    removeFromParent();
}
