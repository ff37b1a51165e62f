#pragma once

#include "Classes/menus/DailyReward.h"
#include "engine/scene/BackdropLayer.h"
#include "engine/widgets/MenuItem.h"

// The daily reward panel over the start menu: the six days of the run with today's marked and
// a button that collects today's gold. It takes every touch while it is shown.
class DayLayer : public engine::BackdropLayer {
public:
    static DayLayer* create() { return engine::createAutoreleased<DayLayer>(); }
    bool init() override;
    // Builds the panel for a day of the run, 1 to 6, offered on the time service's date.
    void datInit(int day, DailyReward::Date today);
    // Pays 500 × day gold, stores it with the day and the date, and closes the panel.
    void okCallBack(engine::MenuItem* item);

    [[nodiscard]] int day() const { return day_; }
    // Where the marker of a day sits.
    [[nodiscard]] static engine::Vec2 markerPosition(int day);

protected:
    ~DayLayer() override;

private:
    int day_ = 1;
    DailyReward::Date today_;
};
