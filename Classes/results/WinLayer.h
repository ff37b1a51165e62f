#pragma once

#include <vector>

#include "engine/scene/BackdropLayer.h"
#include "engine/widgets/MenuItem.h"

class cardIcon;

// A won battle, in two uses. setType(1): the victory banner over the battle, which freezes it,
// plays for 2.5 s and opens the results scene. setType(0): the results' card panel, where one of
// four cards is turned for gold and two buttons lead to the next battle. Either way it takes
// every touch that its own cards and buttons do not.
class WinLayer : public engine::BackdropLayer {
public:
    static constexpr int kBanner = 1;
    static constexpr int kCards = 0;
    static constexpr int kCardTag = 10;  // Card n has the tag kCardTag + n.

    static WinLayer* create() { return engine::createAutoreleased<WinLayer>(); }
    bool init() override;
    void setType(int type);

    // The banner's steps: the pieces slide in, then the results scene replaces the battle.
    void endAction();
    // reveal false: deals values to the three cards other than `type`, after it was picked
    // with `msgType`. reveal true: shows the buttons and turns those three cards.
    void openCard(int type, int msgType, bool reveal);
    // Both buttons: through the transition scene to the next battle.
    void menuYESCallback(engine::MenuItem* item);

    [[nodiscard]] int step() const { return step_; }
    [[nodiscard]] engine::MenuItem* closeItem() const { return closeItem_; }
    [[nodiscard]] engine::MenuItem* nextItem() const { return nextItem_; }

protected:
    ~WinLayer() override;

private:
    void buildBanner();
    void buildCards();
    // The cards by tag, 10 to 13, without the one numbered `type`.
    [[nodiscard]] std::vector<cardIcon*> cardsOtherThan(int type) const;

    int step_ = 0;
    engine::MenuItem* closeItem_ = nullptr;  // Children of the panel's menu.
    engine::MenuItem* nextItem_ = nullptr;
};
