/*
 * Shows the closing picture with the score and removes itself after a tap or a timeout. The score
 * crosses the scene change in a function-level static: expect fills it before the old scene goes,
 * and takeExpected empties it when the menu is built. Both ways of closing meet in close, which
 * fades and then detaches the layer.
 */
#include "Classes/results/Ending.h"

#include <string>
#include <utility>

#include "engine/action/ActionInstant.h"
#include "engine/action/FadeTo.h"
#include "engine/action/Sequence.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr float kFadeSeconds = 0.4f;
// A tap meant for the results' button must not close the picture as it opens.
constexpr float kLeastSeconds = 0.5f;

// Empty until expect is called, and independent of any scene's lifetime.
std::optional<int>& expected() {
    static std::optional<int> score;
    return score;
}

}  // namespace

void Ending::expect(int score) {
    expected() = score;
}

std::optional<int> Ending::takeExpected() {
    return std::exchange(expected(), std::nullopt);
}

bool Ending::init(int score) {
    if (!initWithColor({0.0f, 0.0f, 0.0f, 1.0f})) {
        return false;
    }
    engine::Sprite* picture = engine::Sprite::create(kImage);
    picture->setPosition(240.0f, 400.0f);
    addChild(picture);
    scoreLabel_ = engine::Label::createWithTTF(std::to_string(score), kFont, 44);
    scoreLabel_->setColor({255, 228, 120});
    scoreLabel_->setOutline({40, 20, 0}, 3);
    scoreLabel_->setPosition(240.0f, 310.0f);
    addChild(scoreLabel_, 1);
    engine::EventListenerTouchOneByOne* touches =
        engine::Director::instance().eventDispatcher().addModalTouchListener(this);
    // A tap at 0.3 s is ignored, not remembered, so a later one is needed.
    touches->onTouchEnded = [this](const engine::Touch&) {
        if (shownFor_ >= kLeastSeconds) {
            close();
        }
    };
    schedule(
        [this](float dt) {
            // Counts frame time for the tap limit as well as the timeout. Untouched, the fade
            // starts at about 6 s and ends near 6.4 s.
            shownFor_ += dt;
            if (shownFor_ >= kShownSeconds) {
                close();
            }
        },
        0.0f, "shown");
    return true;
}

Ending::~Ending() {
    engine::TextureCache::instance().removeTextureForKey(kImage);
}

void Ending::close() {
    // Further taps during the 0.4 s fade must not start a second one.
    if (closing_) {
        return;
    }
    closing_ = true;
    unschedule("shown");
    runAction(engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 0),
                                       engine::CallFunc::create([this] { removeFromParent(); })));
}
