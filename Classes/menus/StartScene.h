#pragma once

#include "Classes/tools/NetTime.h"
#include "engine/base/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/MenuItemSprite.h"

// The start menu: title, start and settings buttons, the settings panel with the two sound
// switches, the help page and the options page. Building it writes the first-run values, applies
// the stored switches, loads the gold, asks the time service for the daily reward and starts the
// music.
class StartScene : public engine::Layer {
public:
    // A scene holding one initialised start menu (the layer is left out if init fails).
    static engine::Scene* scene();
    static StartScene* create() { return engine::createAutoreleased<StartScene>(); }
    bool init() override;

    void menuStartCallback(engine::MenuItem* item);  // To the shop.
    void menuSetCallback(engine::MenuItem* item);    // Opens or closes the settings panel.
    void soundCallBack(engine::MenuItem* item);      // Background music switch.
    void musicCallBack(engine::MenuItem* item);      // Sound effect switch.
    void helpCallBack(engine::MenuItem* item);       // The help page.
    void optionsCallBack(engine::MenuItem* item);    // The options page.
    // The back key asks the host to end the app, after flushing the store.
    void onKeyReleased(engine::KeyCode key);
    // The daily-reward decision on the time service's date.
    void onNetTimeComplete(NetTime* time);

    // First-run values of the store for the keys it lacks, written when "first_Aerolance" is
    // false.
    static void writeFirstRunValues();

    [[nodiscard]] bool soundOn() const { return soundOn_; }
    [[nodiscard]] bool musicOn() const { return musicOn_; }
    [[nodiscard]] bool isSetOpen() const { return isSetOpen_; }
    [[nodiscard]] engine::Node* setPanel() const { return setPanel_; }
    [[nodiscard]] engine::Node* menuNode() const { return menuNode_; }
    [[nodiscard]] engine::MenuItemSprite* soundItem() const { return soundItem_; }
    [[nodiscard]] engine::MenuItemSprite* musicItem() const { return musicItem_; }
    // The time service has not answered yet (nor failed).
    [[nodiscard]] bool isWaitingForTime() const { return !netTime_.expired(); }
    // The line that says progress is not being kept; null while the store saves.
    [[nodiscard]] engine::Label* saveWarning() const { return saveWarning_; }

protected:
    ~StartScene() override;

private:
    void openSetPanel();
    void showSaveWarning();  // Once the store has stopped saving.
    void showSwitch(engine::MenuItemSprite* item, const char* onFrame, const char* offFrame,
                    bool on);

    bool soundOn_ = false;
    bool musicOn_ = false;
    bool isSetOpen_ = false;
    engine::Node* setPanel_ = nullptr;             // A child while the panel is open.
    engine::Node* menuNode_ = nullptr;             // A child.
    engine::MenuItemSprite* soundItem_ = nullptr;  // In the panel.
    engine::MenuItemSprite* musicItem_ = nullptr;
    engine::Label* saveWarning_ = nullptr;  // A child once shown.
    engine::WeakPtr<NetTime> netTime_;      // Kept alive by its request until the reply.
};
