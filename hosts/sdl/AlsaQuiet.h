#pragma once

namespace aerolance {

// Without a sound card ALSA prints its own error lines before SDL gives up on it, and the
// audio log then says so in one line of the game's. Silences ALSA's lines for the process;
// nothing where ALSA is not there. Call before SDL opens any audio.
void quietAlsa();

}  // namespace aerolance
