#pragma once

// The game's half of the Android host entries. The JNI glue calls these on the thread the
// host calls it on; the game library provides them (until it does, SampleGame.cpp stands in).
namespace aerolance {

void startGame();              // Creates the application object.
void setGameSound(int value);  // The host's sound switch: 0 is off, anything else on.
void requestGameExit();        // The host confirmed that the app should end.

}  // namespace aerolance
