#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/PeakLimiter.h"
#include "engine/audio/private/AudioDevice.h"

namespace engine {

// SDL_mixer's chunk is the sound.
struct AudioSound {
    Mix_Chunk* chunk;
};

namespace audiodevice {

namespace {

// A busy battle rings many effects at once (rapid fire, explosions, six warning tones).
constexpr int kEffectChannels = 32;

Mix_Music* music = nullptr;
PeakLimiter limiter;

// Mixed in float, which does not clip, and limited on the way out: effects that stack past full
// scale are turned down for a moment instead.
void limitOutput(void* /*unused*/, Uint8* stream, int bytes) {
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(limiter.channels());
    limiter.process(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / frameBytes);
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

bool open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 44100;
    Uint16 format = 0;
    int channels = 2;
    Mix_QuerySpec(&rate, &format, &channels);
    // The device already plays, and a hook from an earlier opening may be reading the limiter.
    SDL_LockAudio();
    limiter = PeakLimiter(rate, channels);
    SDL_UnlockAudio();
    Mix_SetPostMix(&limitOutput, nullptr);
    Mix_AllocateChannels(kEffectChannels);
    return true;
}

void close() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void hold(bool held) {
    // Mix_OpenAudio's device is SDL's first one, which this call drives.
    SDL_PauseAudio(held ? 1 : 0);
}

bool loadMusic(const std::string& path, std::string& error) {
    music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

void freeMusic() {
    if (music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
}

bool playMusic(bool loop, std::string& error) {
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

void pauseMusic() {
    Mix_PauseMusic();
}

void resumeMusic() {
    Mix_ResumeMusic();
}

void haltMusic() {
    Mix_HaltMusic();
}

void setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

bool isMusicPlaying() {
    return Mix_PlayingMusic() != 0;
}

AudioSound* loadEffect(const std::string& path, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        error = Mix_GetError();
        return nullptr;
    }
    return new AudioSound{chunk};
}

void freeEffect(AudioSound* sound) {
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        if (Mix_GetChunk(channel) == sound->chunk) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(sound->chunk);
    delete sound;
}

bool playEffect(AudioSound* sound, float volume) {
    // The volume is set on the free channel before it starts, not on the shared chunk.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        return false;  // Every channel is busy; a lost effect is not worth a log line.
    }
    Mix_Volume(channel, mixerVolume(volume));
    return Mix_PlayChannel(channel, sound->chunk, 0) >= 0;
}

void stopEffects() {
    Mix_HaltChannel(-1);
}

}  // namespace audiodevice
}  // namespace engine
