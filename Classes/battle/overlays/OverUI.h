#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/BackdropLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/MenuItem.h"

// The game-over panel: the run's score, retry (a new battle at stage 1) or back to the start
// menu. Keeps the battle frozen while it exists; dims the screen and swallows every touch its
// buttons do not take. A player who has lost the first battle three times is told once, on the
// panel's free line, that the options can make battles easier.
class OverUI : public engine::BackdropLayer {
public:
    static OverUI* create() { return engine::createAutoreleased<OverUI>(); }
    bool init() override;

    // Retry: through the transition scene to a battle at stage 1.
    void gameContinue(engine::MenuItem* item);
    // Through the transition scene to the start menu.
    void gameBack(engine::MenuItem* item);

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    // The options hint, when this panel shows it.
    [[nodiscard]] engine::Label* optionsHint() const { return hint_; }

    static constexpr const char* kFirstLossesKey = "first_losses";
    static constexpr const char* kHintToldKey = "options_told";
    static constexpr int kLossesBeforeHint = 3;

protected:
    ~OverUI() override;

private:
    void showOptionsHint();

    engine::Label* hint_ = nullptr;  // A child once shown.
};
