#pragma once

#include <string>
#include <vector>

// The game's half of the host entries, the same for every host (the Android activity through
// JNI, the desktop program). Called on the game's main loop.
namespace aerolance {

// Takes the host's settings and creates the application object, which then lives as long as
// the process (a host that ends the game earlier may delete Application::instance()).
void startGame();
void setGameSound(int value);  // The host's sound switch: 0 is off, anything else on.
void requestGameExit();        // The host confirmed that the app should end.
// The assists the game plays with, as a recorded run keeps them ("speed 70", "hull 1"). The
// host's "assists" setting (the same lines, joined by ',') sets them at start, so that a replay
// plays as the recorded run did.
[[nodiscard]] std::vector<std::string> gameAssists();

}  // namespace aerolance
