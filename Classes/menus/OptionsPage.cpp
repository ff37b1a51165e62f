/*
 * Builds a panel of buttons that edit the stored options and keeps its labels in step with them.
 * Each option button copies the current options, changes one field and saves the copy; changed()
 * then clicks and has showValues() read everything back, so a save must come before it. The key
 * buttons work differently: they ask the host to rebind, and update() polls the host to learn when
 * that has ended.
 */
#include "Classes/menus/OptionsPage.h"

#include <string>

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameSettings.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/HostBridge.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

constexpr const char* kFont = "fonts/arial.ttf";
constexpr engine::Color3B kInk{8, 16, 30};
constexpr engine::Color3B kValueColour{255, 236, 160};

// Rows of the panel ("opt_panel.png" at (240, 410)); the captions are in its art.
constexpr float kMusicRow = 698.0f;
constexpr float kEffectsRow = 638.0f;
constexpr float kSpeedRow = 528.0f;
constexpr float kHullRow = 473.0f;
constexpr float kShakeRow = 418.0f;
constexpr float kOutlineRow = 363.0f;
constexpr float kKeysBand = 318.0f;
constexpr float kMinusX = 270.0f;
constexpr float kValueX = 335.0f;
constexpr float kPlusX = 400.0f;
constexpr float kSwitchX = 380.0f;
constexpr Vec2 kBack{240.0f, 72.0f};

struct BoundKey {
    KeyCode key;
    const char* caption;
    Vec2 at;  // The key button; its caption sits to the left.
};
// The order fixes the index of each key in keyLabels_ and so in keyLabel(); showsKeys() looks at
// entry 0. A new key needs kBoundKeys raised with it, or the table does not compile.
constexpr std::array<BoundKey, OptionsPage::kBoundKeys> kKeys{{
    {KeyCode::Left, "LEFT", {165.0f, 275.0f}},
    {KeyCode::Right, "RIGHT", {385.0f, 275.0f}},
    {KeyCode::Up, "UP", {165.0f, 232.0f}},
    {KeyCode::Down, "DOWN", {385.0f, 232.0f}},
    {KeyCode::Primary, "BOMB", {165.0f, 189.0f}},
    {KeyCode::Secondary, "SALVO", {385.0f, 189.0f}},
    {KeyCode::Pause, "PAUSE", {165.0f, 146.0f}},
}};
// Subtracted from the button's x: LEFT's button at 165 has its caption at 70, RIGHT's at 385 has
// it at 290.
constexpr float kCaptionOffset = 95.0f;
constexpr Vec2 kReset{330.0f, 146.0f};

// The frames come in pairs: "opt_back" gives "opt_back_0.png" for the normal look and
// "opt_back_1.png" for the selected one. The caller still has to add the item to the menu.
engine::MenuItemSprite* button(const std::string& frames, engine::MenuItem::Callback callback,
                               Vec2 at) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::createWithFrameNames(
        frames + "_0.png", frames + "_1.png", std::move(callback));
    item->setPosition(at);
    return item;
}

engine::Label* label(const std::string& text, int size, engine::Color3B colour) {
    engine::Label* line = engine::Label::createWithTTF(text, kFont, size);
    line->setColor(colour);
    line->setOutline(kInk, 2);
    return line;
}

// A label centred on a button, moving with it.
engine::Label* labelOn(engine::MenuItemSprite* item, const std::string& text, int size) {
    engine::Label* line = label(text, size, {255, 255, 255});
    const engine::Size box = item->contentSize();
    // The position is in the button's own space, raised by 2: a button of 120 by 40 gets its text
    // at (60, 22).
    line->setPosition(box.width / 2.0f, box.height / 2.0f + 2.0f);
    item->addChild(line, 1);
    return line;
}

}  // namespace

bool OptionsPage::init() {
    if (!initWithColor({0.0f, 0.0f, 0.0f, 0.55f})) {
        return false;
    }
    engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
    events.addModalTouchListener(this);
    // Back leaves the page, not the game under it.
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->setSwallowKeys(true);
    keys->onKeyReleased = [this](KeyCode key) {
        if (key == KeyCode::Back) {
            close();
        }
    };
    events.addEventListenerWithSceneGraphPriority(keys, this);
    // The sheet has to be loaded before the first frame is asked for by name, starting with the
    // panel just below. The destructor removes it again.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("opt_panel.png");
    panel->setPosition(240.0f, 410.0f);
    addChild(panel, 0);
    menu_ = engine::Menu::create();
    addChild(menu_, 1);

    addVolumeRow(kMusicRow, musicLabel_, &Options::musicVolume);
    addVolumeRow(kEffectsRow, effectsLabel_, &Options::effectsVolume);
    // The speed has one button, not a pair: each tap moves on to whatever nextSpeed() gives, and
    // the label on the button shows the result.
    engine::MenuItemSprite* speed = button("opt_value",
                                           [this](engine::MenuItem*) {
                                               Options options = Options::current();
                                               options.gameSpeed = options.nextSpeed();
                                               Options::save(options);
                                               changed();
                                           },
                                           {kSwitchX, kSpeedRow});
    speedLabel_ = labelOn(speed, "", 22);
    menu_->addChild(speed);
    addSwitch(kHullRow, &Options::sturdyHull);
    addSwitch(kShakeRow, &Options::softShake);
    addSwitch(kOutlineRow, &Options::outlinedShots);
    // Without a keyboard the entries of keyLabels_ stay null, which is how showsKeys() and
    // showValues() know that there are no key buttons.
    if (GameSettings::current().keyboard) {
        addKeys();
        scheduleUpdate();  // The keys' labels follow a rebinding as it starts and ends.
    }
    menu_->addChild(button(
        "opt_back", [this](engine::MenuItem*) { close(); }, kBack));
    // The labels were created empty and get their first text here. showValues() uses the music,
    // effects and speed labels without a null check, so it must come after all three rows are
    // built.
    showValues();
    return true;
}

OptionsPage::~OptionsPage() {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kSheet);
}

// One function serves both volumes: `volume` says which field of Options to change, and `value` is
// the member that receives the new label, so that showValues() can reach it later.
void OptionsPage::addVolumeRow(float y, engine::Label*& value, int Options::*volume) {
    // Each button's callback holds its own copy of this lambda, which outlives the call. It
    // therefore captures the page and the member pointer by value, and must not capture `value`, a
    // reference parameter.
    const auto step = [this, volume](int by) {
        Options options = Options::current();
        const int next = options.*volume + by;
        // At either end the tap does nothing at all: a minus at 0 gives -1 and returns before the
        // save and the click.
        if (next < 0 || next > Options::kVolumeSteps) {
            return;
        }
        options.*volume = next;
        Options::save(options);
        // A new music level is heard at once. The effects row passes here too, with the music's
        // own step unchanged.
        engine::AudioEngine::instance().setBackgroundMusicVolume(options.musicLevel());
        changed();
    };
    menu_->addChild(button("opt_minus", [step](engine::MenuItem*) { step(-1); }, {kMinusX, y}));
    menu_->addChild(button("opt_plus", [step](engine::MenuItem*) { step(1); }, {kPlusX, y}));
    value = label("", 24, kValueColour);
    value->setPosition(kValueX, y);
    addChild(value, 2);
}

// Like the volumes, the assists share one function, told by a member pointer which flag of Options
// to flip.
void OptionsPage::addSwitch(float y, bool Options::*assist) {
    // The button is made without a callback because the callback needs the pointer to the button
    // itself, to change its look.
    engine::MenuItemSprite* item = button("opt_off", nullptr, {kSwitchX, y});
    item->setCallback([this, item, assist](engine::MenuItem*) {
        Options options = Options::current();
        options.*assist = !(options.*assist);
        Options::save(options);
        showSwitch(item, options.*assist);
        changed();
    });
    // The button starts with the "off" frames, so a flag stored as on has to be shown here.
    showSwitch(item, Options::current().*assist);
    menu_->addChild(item);
}

void OptionsPage::addKeys() {
    engine::Sprite* band = engine::Sprite::createWithSpriteFrameName("opt_keys.png");
    band->setPosition(240.0f, kKeysBand);
    addChild(band, 0);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const BoundKey& bound = kKeys[i];
        engine::Label* caption = label(bound.caption, 18, {255, 255, 255});
        caption->setPosition(bound.at.x - kCaptionOffset, bound.at.y);
        addChild(caption, 2);
        // The callback copies the key code. The tap only starts the rebinding: the host then waits
        // for a key, and the showValues() call right after makes this button read "press a key"
        // without waiting for the next update().
        engine::MenuItemSprite* item = button(
            "opt_key",
            [this, key = bound.key](engine::MenuItem*) {
                Common::playEffect("button.ogg");
                engine::hostRebindKey(key);
                showValues();
            },
            bound.at);
        keyLabels_[i] = labelOn(item, "", 17);
        menu_->addChild(item);
    }
    menu_->addChild(button(
        "opt_reset",
        [this](engine::MenuItem*) {
            Common::playEffect("button.ogg");
            engine::hostResetKeyBindings();
            showValues();
        },
        kReset));
}

// Both images are replaced, so that the button also keeps the right look while it is held down.
void OptionsPage::showSwitch(engine::MenuItemSprite* item, bool on) {
    const char* look = on ? "opt_on" : "opt_off";
    item->setNormalImage(engine::Sprite::createWithSpriteFrameName(std::string(look) + "_0.png"));
    item->setSelectedImage(engine::Sprite::createWithSpriteFrameName(std::string(look) + "_1.png"));
}

void OptionsPage::showValues() {
    const Options& options = Options::current();
    // Volumes are stored in steps of ten percent, so 7 reads "70%"; the speed is already a
    // percentage and is written as it is.
    musicLabel_->setString(std::to_string(options.musicVolume * 10) + "%");
    effectsLabel_->setString(std::to_string(options.effectsVolume * 10) + "%");
    speedLabel_->setString(std::to_string(options.gameSpeed) + " %");
    const KeyCode waiting = engine::hostRebinding();
    // Remembered so that update() can tell when the host's state has moved on from what the labels
    // show. Only the key being waited for reads "press a key"; the others show their current
    // names.
    shownRebinding_ = waiting;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (keyLabels_[i] != nullptr) {
            keyLabels_[i]->setString(waiting == kKeys[i].key ? "press a key"
                                                             : engine::hostKeyName(kKeys[i].key));
        }
    }
}

// The keys' labels change only when a rebinding starts or ends.
void OptionsPage::update(float /*dt*/) {
    if (showsKeys() && engine::hostRebinding() != shownRebinding_) {
        showValues();
    }
}

// Removal comes last because it can release the page, after which no member may be used.
void OptionsPage::close() {
    Common::playEffect("button.ogg");
    removeFromParent();
}

void OptionsPage::changed() {
    Common::playEffect("button.ogg");
    showValues();
}
