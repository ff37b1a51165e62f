#pragma once

#include <string>

namespace engine {

// A decoded effect, as the device keeps it.
struct AudioSound;

// The platform's sound output: SDL_mixer on the desktop, Web Audio on the web. One music slot and
// any number of effects; AudioEngine keeps what was asked and calls these only with a device
// open. One implementation per platform.
namespace audiodevice {

// False, with the reason, when there is no device to play on.
bool open(std::string& reason);
void close();
// The app is away: the output holds and plays on from the same place when released.
void hold(bool held);

// Loads the music slot, which must be empty.
bool loadMusic(const std::string& path, std::string& error);
void freeMusic();
bool playMusic(bool loop, std::string& error);
void pauseMusic();
void resumeMusic();
void haltMusic();
void setMusicVolume(float volume);  // 0 to 1.
// False once music that was not looping has ended.
bool isMusicPlaying();

// Null, with the reason, when the file cannot be decoded.
AudioSound* loadEffect(const std::string& path, std::string& error);
// Stops the effect wherever it plays, then frees it.
void freeEffect(AudioSound* sound);
// False when it cannot play now (every channel busy, say).
bool playEffect(AudioSound* sound, float volume);
void stopEffects();

}  // namespace audiodevice
}  // namespace engine
