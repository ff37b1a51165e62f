/*
 * Shows one picture over a dimmed backdrop and drives it with two zooms that share one ending.
 * init starts the growth and a tap starts the shrinking; both finish in endAction, where isOpen_
 * tells the two ends apart.
 */
#include "Classes/menus/Photo.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace {
constexpr const char* kImage = "help.jpg";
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
    picture_ = engine::Sprite::create(kImage);
    picture_->setPosition(240, 400);
    picture_->setScale(kClosedScale);
    addChild(picture_);
    zoom(1.0f);

    engine::EventListenerTouchOneByOne* touches =
        engine::Director::instance().eventDispatcher().addModalTouchListener(this);
    touches->onTouchEnded = [this](const engine::Touch&) {
        // isOpen_ turns true only when the opening zoom has ended, so a tap during those 0.3
        // seconds does nothing.
        if (isOpen_) {
            zoom(kClosedScale);
        }
    };
    return true;
}

Photo::~Photo() {
    engine::TextureCache::instance().removeTextureForKey(kImage);
}

void Photo::zoom(float scale) {
    // The callback is last in the sequence, so endAction runs once the scaling is done.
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
