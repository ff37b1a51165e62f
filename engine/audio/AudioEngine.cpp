#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/asset/FileUtils.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "audio";
// A busy battle rings many effects at once (rapid fire, explosions, six warning tones).
constexpr int kEffectChannels = 32;

constexpr int kRate = 44100;

// Mixed in float, which does not clip, and limited on the way out: effects that stack past full
// scale are turned down for a moment instead.
void limitOutput(void* data, Uint8* stream, int bytes) {
    auto* limiter = static_cast<PeakLimiter*>(data);
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(limiter->channels());
    limiter->process(reinterpret_cast<float*>(stream),
                     static_cast<std::size_t>(bytes) / frameBytes);
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

bool AudioEngine::openDevice() {
    if (deviceTried_) {
        return !silent_;
    }
    deviceTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogLevel::Warning, kTag, "no audio device (%s); running silent", SDL_GetError());
        silent_ = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024) != 0) {
        log(LogLevel::Warning, kTag, "no audio device (%s); running silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        silent_ = true;
        return false;
    }
    int rate = kRate;
    Uint16 format = 0;
    int channels = 2;
    Mix_QuerySpec(&rate, &format, &channels);
    static PeakLimiter limiter;
    limiter = PeakLimiter(rate, channels);
    Mix_SetPostMix(&limitOutput, &limiter);
    Mix_AllocateChannels(kEffectChannels);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    SDL_PauseAudio(outputHeld_ ? 1 : 0);
    return true;
}

void AudioEngine::holdOutput(bool hold) {
    outputHeld_ = hold;
    // Mix_OpenAudio's device is SDL's first one, which these calls drive.
    if (deviceTried_ && !silent_) {
        SDL_PauseAudio(hold ? 1 : 0);
    }
}

bool AudioEngine::isSilent() {
    return !openDevice();
}

void AudioEngine::shutdown() {
    unloadAll();
    if (deviceTried_ && !silent_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    deviceTried_ = false;
    silent_ = false;
    outputHeld_ = false;
    reported_.clear();
    recentEffects_.clear();
}

void AudioEngine::reportOnce(const std::string& file, const char* problem, const char* detail) {
    if (reported_.insert(file).second) {
        log(LogLevel::Warning, kTag, "%s %s%s%s", problem, file.c_str(), *detail ? ": " : "",
            detail);
    }
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string fullPath = FileUtils::instance().fullPathForFilename(file);
    if (fullPath.empty()) {
        reportOnce(file, "no sound file", "");
    }
    return fullPath;
}

void AudioEngine::updateMusicState() const {
    // Music that was not looping ends by itself.
    if (musicState_ == MusicState::Playing && !silent_ && music_ != nullptr &&
        Mix_PlayingMusic() == 0) {
        musicState_ = MusicState::Stopped;
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const bool device = openDevice();
    stopBackgroundMusic(false);
    const std::string fullPath = resolve(file);
    if (fullPath.empty()) {
        return;
    }
    if (device) {
        if (music_ == nullptr || musicPath_ != fullPath) {
            releaseMusic();
            music_ = Mix_LoadMUS(fullPath.c_str());
            if (music_ == nullptr) {
                reportOnce(file, "cannot decode", Mix_GetError());
                return;
            }
            musicPath_ = fullPath;
        }
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
            log(LogLevel::Warning, kTag, "cannot play %s: %s", file.c_str(), Mix_GetError());
            return;
        }
    }
    currentMusic_ = file;
    musicState_ = MusicState::Playing;
}

void AudioEngine::pauseBackgroundMusic() {
    updateMusicState();
    if (musicState_ != MusicState::Playing) {
        return;
    }
    if (!silent_) {
        Mix_PauseMusic();
    }
    musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState_ != MusicState::Paused) {
        return;
    }
    if (!silent_) {
        Mix_ResumeMusic();
    }
    musicState_ = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (music_ != nullptr) {
        Mix_HaltMusic();
    }
    if (releaseData) {
        releaseMusic();
    }
    currentMusic_.clear();
    musicState_ = MusicState::Stopped;
}

void AudioEngine::releaseMusic() {
    if (music_ != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicPath_.clear();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceTried_ && !silent_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return musicState() == MusicState::Playing;
}

const std::string& AudioEngine::currentMusic() const {
    updateMusicState();
    static const std::string none;
    return musicState_ == MusicState::Stopped ? none : currentMusic_;
}

AudioEngine::MusicState AudioEngine::musicState() const {
    updateMusicState();
    return musicState_;
}

Mix_Chunk* AudioEngine::loadEffect(const std::string& file, const std::string& fullPath) {
    const auto cached = effects_.find(fullPath);
    if (cached != effects_.end()) {
        return cached->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (chunk == nullptr) {
        reportOnce(file, "cannot decode", Mix_GetError());
        return nullptr;
    }
    effects_.emplace(fullPath, chunk);
    return chunk;
}

int AudioEngine::playEffect(const std::string& file, float volume) {
    const bool device = openDevice();
    const std::string fullPath = resolve(file);
    if (fullPath.empty()) {
        return 0;
    }
    if (device) {
        Mix_Chunk* chunk = loadEffect(file, fullPath);
        if (chunk == nullptr) {
            return 0;
        }
        // The volume is set on the free channel before it starts, not on the shared chunk.
        const int channel = Mix_GroupAvailable(-1);
        if (channel < 0) {
            return 0;  // Every channel is busy; a lost effect is not worth a log line.
        }
        Mix_Volume(channel, mixerVolume(volume));
        if (Mix_PlayChannel(channel, chunk, 0) < 0) {
            return 0;
        }
    }
    recentEffects_.push_back(file);
    if (recentEffects_.size() > kRecentEffects) {
        recentEffects_.pop_front();
    }
    return nextEffectId_++;
}

void AudioEngine::stopAllEffects() {
    if (deviceTried_ && !silent_) {
        Mix_HaltChannel(-1);
    }
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (!openDevice()) {
        return;
    }
    const std::string fullPath = resolve(file);
    if (!fullPath.empty()) {
        loadEffect(file, fullPath);
    }
}

void AudioEngine::unloadEffect(const std::string& file) {
    const auto it = effects_.find(FileUtils::instance().fullPathForFilename(file));
    if (it == effects_.end()) {
        return;
    }
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        if (Mix_GetChunk(channel) == it->second) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(it->second);
    effects_.erase(it);
}

void AudioEngine::unloadAll() {
    stopBackgroundMusic(true);
    if (!effects_.empty()) {
        Mix_HaltChannel(-1);
    }
    for (auto& [path, chunk] : effects_) {
        Mix_FreeChunk(chunk);
    }
    effects_.clear();
}

}  // namespace engine
