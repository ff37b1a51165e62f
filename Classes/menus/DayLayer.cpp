/*
 * Offers one day's reward and records that it was taken. init() dims the screen, loads the
 * marker's animations and takes over the touches; datInit() must follow it, since it looks up one
 * of those animations. The day and date it is given are kept until the button is tapped, when
 * okCallBack() pays and stores them.
 */
#include "Classes/menus/DayLayer.h"

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "engine/action/Repeat.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {
constexpr const char* kAnimations = "day.xml";
}  // namespace

bool DayLayer::init() {
    if (!initWithColor({0.0f, 0.0f, 0.0f, 0.55f})) {
        return false;
    }
    Singleton<AnimatePacker>::getInstance()->loadAnimations(kAnimations, false);
    engine::Director::instance().eventDispatcher().addModalTouchListener(this);
    return true;
}

DayLayer::~DayLayer() {
    Singleton<AnimatePacker>::getInstance()->freeAnimations(kAnimations);
}

// Days 1 to 3 fill the upper row and 4 to 6 the lower, 130 apart: day 2 sits at (245, 570) and day
// 5 at (245, 390).
engine::Vec2 DayLayer::markerPosition(int day) {
    if (day <= 3) {
        return {(day - 1) * 130.0f + 115.0f, 570.0f};
    }
    return {(day - 4) * 130.0f + 115.0f, 390.0f};
}

void DayLayer::datInit(int day, DailyReward::Date today) {
    day_ = day;
    today_ = today;
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("daypanel.png");
    panel->setPosition(240, 400);
    addChild(panel, 0);

    engine::MenuItemSprite* collect = engine::MenuItemSprite::createWithFrameNames(
        "dayget_0.png", "dayget_1.png", [this](engine::MenuItem* item) { okCallBack(item); });
    collect->setPosition(240, 112);
    addChild(engine::Menu::createWithItems({collect}), 0);

    engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("d_gold_0.png");
    marker->setPosition(markerPosition(day));
    // Without the animation the marker still shows, as a still picture.
    if (engine::Animate* shine = Singleton<AnimatePacker>::getInstance()->getAnimate("dgold")) {
        marker->runAction(engine::RepeatForever::create(shine));
    }
    addChild(marker, 2);
}

void DayLayer::okCallBack(engine::MenuItem* /*item*/) {
    GameDate::addGold(DailyReward::goldForDay(day_));
    Common::setIntegerForKey("dayCount", day_, true);
    // The date stored is the one the offer was made for. With it and a day count above 0,
    // nextDayCount() returns 0 for the same date, so the day is not paid twice.
    DailyReward::storeDate(today_);
    Common::finish();
    removeFromParent();
}
