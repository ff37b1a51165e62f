#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class WinLayer;

// One face-down reward card of the results panel (its tag there is 10 + its number). A tap
// turns it and deals the other cards; turned, it shows its gold, and the picked one pays it.
class cardIcon : public engine::Sprite {
public:
    static constexpr int kValues = 4;
    // Gold by value index: 5000, 2500, 1500, 500.
    [[nodiscard]] static int goldFor(int msgType);
    // The value index of a picked card for a draw r of 0 .. 99: 500 for two thirds of the
    // draws, 1500 for 22 in 100, 2500 for 7 and 5000 for 5.
    [[nodiscard]] static int msgTypeForDraw(int r);

    static cardIcon* spriteCreatItem(int type);
    using engine::Sprite::init;
    bool myInit(int type);
    void onEnter() override;

    // Deals a value to a card the player did not pick: it can no longer be turned.
    void setGold(int msgType);
    // Turns the cover over; endAction shows what the card holds.
    void openCard();
    // The cover has turned: the gold shine and the value; the picked card pays and announces.
    void endAction();
    // The announcement is over: the other cards turn and the buttons appear.
    void endMsg();

    [[nodiscard]] int getGold() const { return gold_; }
    [[nodiscard]] int getType() const { return type_; }
    [[nodiscard]] int getMsgType() const { return msgType_; }
    [[nodiscard]] bool isPicked() const { return picked_; }
    [[nodiscard]] bool isClosed() const { return closed_; }
    [[nodiscard]] bool isShown() const { return shown_; }
    [[nodiscard]] engine::Sprite* cover() const { return back_; }

protected:
    ~cardIcon() override = default;

private:
    [[nodiscard]] WinLayer* panel() const;
    // The player's tap: draws the value, turns the card and deals the others.
    void turn();

    int type_ = 0;
    int gold_ = 1500;
    int msgType_ = 2;
    bool picked_ = false;
    bool closed_ = true;
    bool shown_ = false;
    engine::Sprite* back_ = nullptr;  // A child.
    // Children of the panel while the picked card is announced.
    engine::RefPtr<engine::Sprite> message_;
    engine::RefPtr<engine::Label> bigLabel_;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;
};
