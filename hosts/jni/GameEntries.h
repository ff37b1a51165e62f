#pragma once

// The game's half of the host entries, which the JNI glue calls on the game's loop.
#include "Classes/app/GameEntries.h"
