#pragma once

#include <array>

#include "Classes/foundation/Options.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/BackdropLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

// The options page over the start menu: the music and effects volumes in steps, the assists,
// and, where the host has a keyboard, the player's keys (tap one, then press the new key; reset
// brings the defaults back). Every change is stored at once. It takes every touch and key while
// shown; its back button and the back key close it.
class OptionsPage : public engine::BackdropLayer {
public:
    static OptionsPage* create() { return engine::createAutoreleased<OptionsPage>(); }
    bool init() override;
    // Follows the host's key bindings (a rebinding ends with a key press the page never sees).
    void update(float dt) override;

    static constexpr int kBoundKeys = 7;
    static constexpr const char* kSheet = "options.plist";

    [[nodiscard]] engine::Label* musicLabel() const { return musicLabel_; }
    [[nodiscard]] engine::Label* effectsLabel() const { return effectsLabel_; }
    [[nodiscard]] engine::Label* speedLabel() const { return speedLabel_; }
    [[nodiscard]] bool showsKeys() const { return keyLabels_[0] != nullptr; }
    // The label on the key button of the i-th bound key (left, right, up, down, bomb, salvo,
    // pause); null without a keyboard.
    [[nodiscard]] engine::Label* keyLabel(int index) const { return keyLabels_.at(index); }

protected:
    ~OptionsPage() override;

private:
    void addVolumeRow(float y, engine::Label*& label, int Options::*volume);
    void addSwitch(float y, bool Options::*assist);
    void addKeys();
    void showSwitch(engine::MenuItemSprite* item, bool on);
    void showValues();
    void changed();
    void close();

    engine::Menu* menu_ = nullptr;  // A child.
    engine::Label* musicLabel_ = nullptr;
    engine::Label* effectsLabel_ = nullptr;
    engine::Label* speedLabel_ = nullptr;
    std::array<engine::Label*, kBoundKeys> keyLabels_{};
    engine::KeyCode shownRebinding_ = engine::KeyCode::Unknown;  // The rebinding the key labels show.
};
