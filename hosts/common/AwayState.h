#pragma once

#include <functional>
#include <utility>

namespace engine {
class Application;
}

namespace aerolance {

// Why the game is away from the player (a minimised window, a lost focus, a phone's app in the
// background, a hidden tab): the game's background hook runs when the first reason comes and its
// foreground hook when the last one goes, as on the phone.
class AwayState {
public:
    enum Reason : unsigned { kMinimised = 1, kUnfocused = 2, kAppInBackground = 4, kHidden = 8 };

    // `leaving` runs first each time the game goes away: hosts let go of held input there, as
    // keys let go while away are never heard.
    explicit AwayState(std::function<void()> leaving) : leaving_(std::move(leaving)) {}

    void set(Reason reason, bool away, engine::Application& application);

private:
    std::function<void()> leaving_;
    unsigned reasons_ = 0;
};

}  // namespace aerolance
