#include "Classes/menus/StartScene.h"

#include <ctime>

#include "Classes/foundation/GameDate.h"
#include "Classes/menus/DailyReward.h"
#include "Classes/menus/DayLayer.h"
#include "Classes/menus/Photo.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/tools/Common.h"
#include "Classes/tools/NetTime.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kSheet = "cover.plist";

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

void StartScene::writeFirstRunValues() {
    Common::setBoolForKey("first_Aerolance", true);
    Common::setIntegerForKey("Gold", 500, true);
    Common::setIntegerForKey("boom", 3, true);
    Common::setIntegerForKey("light", 3, true);
    Common::setBoolForKey("isGuide", false);
    for (int kind = 0; kind < 4; ++kind) {
        Common::setIntegerForKey("B_lv_" + std::to_string(kind), 1, true);
    }
    Common::setBoolForKey("wing_1", false);
    Common::setIntegerForKey("Hplv", 0, true);
    Common::setIntegerForKey("protectTiem", 0, true);
    Common::setIntegerForKey("dayCount", 0, true);
    Common::setIntegerForKey("lv", 0, true);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Common::setIntegerForKey("mday", local.tm_mday, true);
    Common::setBoolForKey("next_mon", false);
}

bool StartScene::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                          this);

    if (!Common::getBoolForKey("first_Aerolance")) {
        writeFirstRunValues();
    }
    soundOn_ = Common::getBoolForKey("sound");
    musicOn_ = Common::getBoolForKey("music");
    Common::setPlayMusic(0, soundOn_);
    Common::setPlayMusic(1, musicOn_);
    if (GameDate::gold == 0) {
        GameDate::gold = Common::getIntegerForKey("Gold");
    }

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
    GameDate::fStar = 1;

    NetTime* time = NetTime::create();
    time->requestNetTime(this, &StartScene::onNetTimeComplete);
    netTime_ = engine::WeakPtr<NetTime>(time);

    Common::stopBGMusic();
    Common::playBG("coverBg.ogg");
    return true;
}

StartScene::~StartScene() {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kSheet);
}

void StartScene::menuStartCallback(engine::MenuItem* /*item*/) {
    Common::playEffect("start.mp3");
    engine::Director::instance().replaceScene(ShopScene::scene());
}

void StartScene::menuSetCallback(engine::MenuItem* /*item*/) {
    Common::playEffect("button.ogg");
    if (isSetOpen_) {
        if (setPanel_ != nullptr) {
            setPanel_->removeFromParent();
        }
        setPanel_ = nullptr;
        soundItem_ = nullptr;
        musicItem_ = nullptr;
        isSetOpen_ = false;
        return;
    }
    isSetOpen_ = true;
    openSetPanel();
}

void StartScene::openSetPanel() {
    setPanel_ = engine::Node::create();
    addChild(setPanel_, 2);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("setpanel.png");
    panel->setPosition(240, 150);
    setPanel_->addChild(panel, 0);

    soundItem_ = soundOn_ ? button("psound_1.png", "psound_0.png", nullptr, {100, 150})
                          : button("psound_0.png", "psound_1.png", nullptr, {100, 150});
    soundItem_->setCallback([this](engine::MenuItem* item) { soundCallBack(item); });
    musicItem_ = musicOn_ ? button("pmusic_1.png", "pmusic_0.png", nullptr, {240, 150})
                          : button("pmusic_0.png", "pmusic_1.png", nullptr, {240, 150});
    musicItem_->setCallback([this](engine::MenuItem* item) { musicCallBack(item); });
    engine::MenuItemSprite* help = button(
        "help_0.png", "", [this](engine::MenuItem* item) { helpCallBack(item); }, {380, 150});
    setPanel_->addChild(engine::Menu::createWithItems({soundItem_, musicItem_, help}), 1);
}

void StartScene::showSwitch(engine::MenuItemSprite* item, const char* onFrame, const char* offFrame,
                            bool on) {
    if (item == nullptr) {
        return;
    }
    const char* shown = on ? onFrame : offFrame;
    const char* other = on ? offFrame : onFrame;
    item->setNormalImage(engine::Sprite::createWithSpriteFrameName(shown));
    item->setDisabledImage(engine::Sprite::createWithSpriteFrameName(other));
    // The pressed look follows too, so the button still visibly pushes in.
    item->setSelectedImage(engine::Sprite::createWithSpriteFrameName(other));
}

void StartScene::soundCallBack(engine::MenuItem* /*item*/) {
    Common::playEffect("button.ogg");
    soundOn_ = !soundOn_;
    Common::setPlayMusic(0, soundOn_);
    if (!soundOn_) {
        Common::stopAllSound();
    }
    showSwitch(soundItem_, "psound_1.png", "psound_0.png", soundOn_);
    Common::setBoolForKey("sound", soundOn_);
}

void StartScene::musicCallBack(engine::MenuItem* /*item*/) {
    Common::playEffect("button.ogg");
    musicOn_ = !musicOn_;
    Common::setPlayMusic(1, musicOn_);
    showSwitch(musicItem_, "pmusic_1.png", "pmusic_0.png", musicOn_);
    Common::setBoolForKey("music", musicOn_);
}

void StartScene::helpCallBack(engine::MenuItem* /*item*/) {
    Common::playEffect("button.ogg");
    if (Photo* page = Photo::createPhote(0)) {
        addChild(page, 10);
    }
}

void StartScene::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    Common::finish();
    Common::callHost("exitGame");
}

void StartScene::onNetTimeComplete(NetTime* time) {
    const DailyReward::Date stored{Common::getIntegerForKey("m_year"),
                                   Common::getIntegerForKey("m_mon"),
                                   Common::getIntegerForKey("m_day")};
    const DailyReward::Date today{time->m_year, time->m_mon, time->m_day};
    const int day = DailyReward::nextDayCount(stored, Common::getIntegerForKey("dayCount"), today);
    if (day != 0) {
        Common::setIntegerForKey("dayCount", day, true);
        if (DayLayer* panel = DayLayer::create()) {
            panel->datInit(day);
            addChild(panel, 10);
        }
    }
    Common::setIntegerForKey("m_year", today.year, true);
    Common::setIntegerForKey("m_mon", today.month, true);
    Common::setIntegerForKey("m_day", today.day, true);
    Common::finish();
}
