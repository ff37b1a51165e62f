/*
 * Builds the start menu and keeps its switches, panel and pages in step with the store. init
 * prepares stored values first, then applies the sound settings, builds the cover and its buttons,
 * and asks for the network date. The reply arrives later in onNetTimeComplete, which either
 * records the date or opens the daily reward. The settings panel exists just while it is open, so
 * its item pointers are null the rest of the time. Pages opened from here are added as children
 * above the menu, while the start button replaces the whole scene with the shop.
 */
#include "Classes/menus/StartScene.h"

#include <ctime>
#include <optional>

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Options.h"
#include "Classes/menus/DailyReward.h"
#include "Classes/menus/DayLayer.h"
#include "Classes/menus/OptionsPage.h"
#include "Classes/menus/Photo.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/results/Ending.h"
#include "Classes/tools/NetTime.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"

namespace {

constexpr const char* kSheet = "cover.plist";
constexpr const char* kMusic = "coverBg.ogg";
constexpr const char* kFont = "fonts/arial.ttf";
constexpr int kWarningFontSize = 20;
constexpr engine::Color3B kWarningColour{255, 214, 120};
constexpr engine::Color3B kWarningOutline{40, 16, 0};

// Makes a button from two frame names. The callback may be null when the caller attaches one
// afterwards, as openSetPanel does for its switches.
engine::MenuItemSprite* button(const char* normal, const char* pressed,
                               engine::MenuItem::Callback callback, engine::Vec2 position) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::createWithFrameNames(normal, pressed, std::move(callback));
    item->setPosition(position);
    return item;
}

}  // namespace

engine::Scene* StartScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (StartScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

// Fills in starting values key by key through two helpers that leave an existing key alone and
// count it. On a fresh store the count stays 0 and nothing is logged. If just "Gold" and "lv"
// survived, kept is 2, the other thirteen keys are written and the warning appears.
void StartScene::writeFirstRunValues() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Only the keys the store lacks: a flag lost to a damaged or edited store must not take
    // the player's progress with it.
    int kept = 0;
    // The helpers capture kept by reference, so both add to the same count.
    const auto integer = [&kept](const std::string& key, int value) {
        if (Common::hasKey(key)) {
            ++kept;
        } else {
            Common::setIntegerForKey(key, value, true);
        }
    };
    const auto boolean = [&kept](const std::string& key, bool value) {
        if (Common::hasKey(key)) {
            ++kept;
        } else {
            Common::setBoolForKey(key, value);
        }
    };
    integer("Gold", 500);
    integer("boom", 3);
    integer("light", 3);
    boolean("isGuide", false);
    for (int kind = 0; kind < 4; ++kind) {
        integer("B_lv_" + std::to_string(kind), 1);
    }
    boolean("wing_1", false);
    integer("Hplv", 0);
    integer("protectTiem", 0);
    integer("dayCount", 0);
    integer("lv", 0);
    // The day of the month in local time, 1 to 31, not the network date used for the daily reward.
    integer("mday", local.tm_mday);
    boolean("next_mon", false);
    // Set after the values it vouches for, and without a hasKey check, because a stored false also
    // leads here and has to become true.
    Common::setBoolForKey("first_Aerolance", true);
    if (kept > 0) {
        engine::log(engine::LogLevel::Warning, "Aerolance",
                    "first-run flag missing but progress stored: kept %d values, wrote the rest",
                    kept);
    }
}

bool StartScene::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                          this);

    // This has to precede the reads below, which would otherwise find no starting values on a
    // first run.
    if (!Common::getBoolForKey("first_Aerolance")) {
        writeFirstRunValues();
    }
    Options::load();
    soundOn_ = Common::getBoolForKey("sound");
    musicOn_ = Common::getBoolForKey("music");
    // Channel 0 follows soundOn_ and channel 1 follows musicOn_. Both are applied before the cover
    // music is started further down.
    Common::setPlayMusic(0, soundOn_);
    Common::setPlayMusic(1, musicOn_);
    // A non-zero balance already in memory is kept instead of being read again.
    if (GameDate::gold == 0) {
        GameDate::loadGold();
    }

    // Needed before the title and the buttons, whose frames are looked up by name. The background
    // is a plain image file.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    engine::Sprite* background = engine::Sprite::create("bg.jpg");
    background->setPosition(240, 400);
    addChild(background, 0);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("title.png");
    title->setPosition(240, 620);
    addChild(title, 1);

    menuNode_ = engine::Node::create();
    addChild(menuNode_, 1);
    engine::Menu* menu = engine::Menu::createWithItems(
        {button("start_0.png", "start_1.png",
                [this](engine::MenuItem* item) { menuStartCallback(item); }, {240, 340}),
         button("set_0.png", "set_1.png", [this](engine::MenuItem* item) { menuSetCallback(item); },
                {430, 50})});
    menuNode_->addChild(menu, 1);

    isSetOpen_ = false;
    setPanel_ = nullptr;
    // Each new start menu puts the stage back to 1. WinLayer compares this same value with the
    // number of stages to detect the end of the campaign.
    GameDate::fStar = 1;

    NetTime* time = NetTime::create();
    time->requestNetTime(this, &StartScene::onNetTimeComplete);
    // A weak reference, so the menu can tell whether the request is still alive without prolonging
    // it.
    netTime_ = engine::WeakPtr<NetTime>(time);

    Common::stopBGMusic();
    Common::playBG(kMusic);
    showSaveWarning();
    // Taking the score also clears it, so the ending is shown once. The test is for presence, not
    // value: a run that scored 0 still gets its ending.
    if (const std::optional<int> score = Ending::takeExpected()) {
        addChild(Ending::create(*score), Ending::kZOrder);
    }
    return true;
}

void StartScene::showSaveWarning() {
    // Called from init and again after the date is flushed. The pointer check keeps a second call
    // from stacking another label on the first.
    if (Common::isSaving() || saveWarning_ != nullptr) {
        return;
    }
    // A line over the cover, not a dialog: the game plays on, it only keeps nothing.
    saveWarning_ = engine::Label::createWithTTF("Progress cannot be saved on this device", kFont,
                                                kWarningFontSize);
    saveWarning_->setColor(kWarningColour);
    saveWarning_->setOutline(kWarningOutline, 2);
    saveWarning_->setPosition(240, 250);
    addChild(saveWarning_, 1);
}

StartScene::~StartScene() {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kSheet);
}

void StartScene::menuStartCallback(engine::MenuItem* /*item*/) {
    Common::playEffect("start.mp3");
    engine::Director::instance().replaceScene(ShopScene::scene());
}

// Toggles the panel. isSetOpen_ decides the direction, and closing removes the whole panel node
// with its contents.
void StartScene::menuSetCallback(engine::MenuItem* /*item*/) {
    Common::playEffect("button.ogg");
    if (isSetOpen_) {
        if (setPanel_ != nullptr) {
            setPanel_->removeFromParent();
        }
        setPanel_ = nullptr;
        // Both switches are removed with the panel, so their pointers are cleared along with it.
        // showSwitch accepts null for this reason.
        soundItem_ = nullptr;
        musicItem_ = nullptr;
        isSetOpen_ = false;
        return;
    }
    isSetOpen_ = true;
    openSetPanel();
}

// Rebuilds the panel from the current switches at each opening, so nothing has to be kept up to
// date while it is closed.
void StartScene::openSetPanel() {
    setPanel_ = engine::Node::create();
    addChild(setPanel_, 2);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("setpanel.png");
    panel->setPosition(240, 150);
    setPanel_->addChild(panel, 0);

    // The first frame is the present state and the pressed frame its opposite: with soundOn_ true,
    // psound_1 is shown and psound_0 appears under the finger. The callback is attached
    // afterwards, once for both cases.
    soundItem_ = soundOn_ ? button("psound_1.png", "psound_0.png", nullptr, {100, 150})
                          : button("psound_0.png", "psound_1.png", nullptr, {100, 150});
    soundItem_->setCallback([this](engine::MenuItem* item) { soundCallBack(item); });
    musicItem_ = musicOn_ ? button("pmusic_1.png", "pmusic_0.png", nullptr, {240, 150})
                          : button("pmusic_0.png", "pmusic_1.png", nullptr, {240, 150});
    musicItem_->setCallback([this](engine::MenuItem* item) { musicCallBack(item); });
    engine::MenuItemSprite* help = button(
        "help_0.png", "", [this](engine::MenuItem* item) { helpCallBack(item); }, {380, 150});
    // Below the panel's row, which the two switches and help fill.
    engine::MenuItemSprite* options =
        button("options_0.png", "options_1.png",
               [this](engine::MenuItem* item) { optionsCallBack(item); }, {240, 48});
    setPanel_->addChild(engine::Menu::createWithItems({soundItem_, musicItem_, help, options}), 1);
}

void StartScene::showSwitch(engine::MenuItemSprite* item, const char* onFrame, const char* offFrame,
                            bool on) {
    if (item == nullptr) {
        return;
    }
    // Normal shows the present state, pressed and disabled the other one. Switching the effects
    // off gives pmusic_0 as normal and pmusic_1 for the other two.
    const char* shown = on ? onFrame : offFrame;
    const char* other = on ? offFrame : onFrame;
    item->setNormalImage(engine::Sprite::createWithSpriteFrameName(shown));
    item->setDisabledImage(engine::Sprite::createWithSpriteFrameName(other));
    // The pressed look follows too, so the button still visibly pushes in.
    item->setSelectedImage(engine::Sprite::createWithSpriteFrameName(other));
}

// Flips the background music: the new state goes to channel 0, then to the running audio, then to
// the button, and last to the store, where the next init reads it.
void StartScene::soundCallBack(engine::MenuItem* /*item*/) {
    Common::playEffect("button.ogg");
    soundOn_ = !soundOn_;
    Common::setPlayMusic(0, soundOn_);
    if (soundOn_) {
        // The old track is stopped first, so the cover music begins afresh.
        Common::stopBGMusic();
        Common::playBG(kMusic);
    } else {
        Common::stopAllSound();
    }
    showSwitch(soundItem_, "psound_1.png", "psound_0.png", soundOn_);
    Common::setBoolForKey("sound", soundOn_);
}

void StartScene::musicCallBack(engine::MenuItem* /*item*/) {
    // The click is requested before the flip, so it falls under the old setting.
    Common::playEffect("button.ogg");
    musicOn_ = !musicOn_;
    Common::setPlayMusic(1, musicOn_);
    showSwitch(musicItem_, "pmusic_1.png", "pmusic_0.png", musicOn_);
    Common::setBoolForKey("music", musicOn_);
}

void StartScene::helpCallBack(engine::MenuItem* /*item*/) {
    Common::playEffect("button.ogg");
    // Pages go in at 10, above the menu at 1 and the settings panel at 2. If none can be made, the
    // menu stays as it is.
    if (Photo* page = Photo::createPhote(0)) {
        addChild(page, 10);
    }
}

void StartScene::optionsCallBack(engine::MenuItem* /*item*/) {
    Common::playEffect("button.ogg");
    if (OptionsPage* page = OptionsPage::create()) {
        addChild(page, 10);
    }
}

void StartScene::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    // The flush comes first, since nothing after the call to the host can be relied on once the
    // app is ending.
    Common::finish();
    Common::callHost("exitGame");
}

// Compares the stored date and day count with the date just received. A result of 0 means no
// reward panel now, and any other value is the day the panel is set up with.
void StartScene::onNetTimeComplete(NetTime* time) {
    const DailyReward::Date stored{Common::getIntegerForKey("m_year"),
                                   Common::getIntegerForKey("m_mon"),
                                   Common::getIntegerForKey("m_day")};
    const DailyReward::Date today{time->m_year, time->m_mon, time->m_day};
    const int day = DailyReward::nextDayCount(stored, Common::getIntegerForKey("dayCount"), today);
    if (day == 0) {
        DailyReward::storeDate(today);
        Common::finish();
        // Checked again because the store may have stopped saving since init.
        showSaveWarning();
        return;
    }
    // The run and the date are stored when the reward is collected: one left on the screen is
    // offered again at the next start.
    if (DayLayer* panel = DayLayer::create()) {
        panel->datInit(day, today);
        addChild(panel, 10);
    }
}
