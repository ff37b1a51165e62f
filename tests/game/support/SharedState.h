#pragma once

namespace gametest {

// The game's shared state as the library starts it, for a test or a benchmark that begins anew:
// the run cleared with no route pending, screens leaving by the app's loading scene, nothing
// frozen, both sound switches off, the options read again, no ending awaited.
void resetToLaunchState();

}  // namespace gametest
