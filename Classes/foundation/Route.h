#pragma once

namespace engine {
class Scene;
}

// Where the transition between screens leads: a screen leaves one of these codes in
// GameDate::load and the transition scene reads it.
namespace Route {
constexpr int kNone = -1;
constexpr int kShopToBattle = 1;
constexpr int kBattleToMenu = 2;
constexpr int kNextBattle = 3;  // From the results to the battle of the next stage.
constexpr int kNewRun = 4;      // From game over to a new battle at stage 1.

// The transition scene is the app's, above every screen: the app hands its maker here before
// the first screen runs, so that a screen can leave without knowing the app.
using TransitionMaker = engine::Scene* (*)();
void setTransition(TransitionMaker maker);

// Leaves `code` in GameDate::load and makes the transition scene that follows it; nullptr, with
// a log line, while no maker has been handed.
[[nodiscard]] engine::Scene* transitionTo(int code);
}  // namespace Route
