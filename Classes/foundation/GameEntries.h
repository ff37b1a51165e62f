#pragma once

// The game's half of the host entries, the same for every host (the Android activity through
// JNI, the desktop program). Called on the game's main loop.
namespace aerolance {

// Takes the host's settings and creates the application object, which then lives as long as
// the process (a host that ends the game earlier may delete Application::instance()).
void startGame();
void setGameSound(int value);  // The host's sound switch: 0 is off, anything else on.
void requestGameExit();        // The host confirmed that the app should end.

}  // namespace aerolance
