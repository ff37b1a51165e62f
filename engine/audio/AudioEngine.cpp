/*
 * Keeps the record of which music and effects were requested and turns it into device calls. Play
 * requests open the device lazily, resolve the name to a full path, load the data if it is not
 * held yet and only then record what plays. Silent mode skips the device steps but still records,
 * so state reads the same either way. musicLoaded_ and entries in effects_ exist only while a
 * device is open, which lets the release code use them as its guard.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/asset/FileUtils.h"
#include "engine/audio/private/AudioDevice.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "audio";

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

bool AudioEngine::openDevice() {
    // One attempt is made until shutdown() clears the flag; later calls only repeat its answer, so
    // a missing device costs one warning.
    if (deviceTried_) {
        return !silent_;
    }
    deviceTried_ = true;
    std::string reason;
    if (!audiodevice::open(reason)) {
        log(LogLevel::Warning, kTag, "no audio device (%s); running silent", reason.c_str());
        silent_ = true;
        return false;
    }
    // Volume and hold may have been set before there was a device, when they were only stored, so
    // they are applied here.
    audiodevice::setMusicVolume(musicVolume_);
    audiodevice::hold(outputHeld_);
    return true;
}

void AudioEngine::holdOutput(bool hold) {
    outputHeld_ = hold;
    if (deviceTried_ && !silent_) {
        audiodevice::hold(hold);
    }
}

bool AudioEngine::isSilent() {
    return !openDevice();
}

void AudioEngine::shutdown() {
    // Must come before close(): freeing music and effects are calls that need an open device.
    unloadAll();
    if (deviceTried_ && !silent_) {
        audiodevice::close();
    }
    // With the flag cleared the next use tries the device again. The music volume and the effect
    // id counter are kept, so ids do not restart at 1.
    deviceTried_ = false;
    silent_ = false;
    outputHeld_ = false;
    reported_.clear();
    recentEffects_.clear();
}

void AudioEngine::reportOnce(const std::string& file, const char* problem, const char* detail) {
    // The key is the name alone, not the problem: after one report a file stays quiet for any
    // other reason too, until shutdown() clears the set.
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

// The device is not asked to call back when a track ends, so the state is corrected whenever it is
// read; musicState_ is mutable for that. Paused is left alone, and in silent mode music stays
// Playing until stopped.
void AudioEngine::updateMusicState() const {
    // Music that was not looping ends by itself.
    if (musicState_ == MusicState::Playing && !silent_ && musicLoaded_ &&
        !audiodevice::isMusicPlaying()) {
        musicState_ = MusicState::Stopped;
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const bool device = openDevice();
    // Halts the old track but keeps its data, so the path comparison below can still reuse it. It
    // also means a request that fails further down leaves the engine Stopped.
    stopBackgroundMusic(false);
    const std::string fullPath = resolve(file);
    if (fullPath.empty()) {
        return;
    }
    if (device) {
        std::string error;
        if (!musicLoaded_ || musicPath_ != fullPath) {
            // Empties the slot, which loadMusic requires, and clears musicPath_, so a failed load
            // leaves nothing that looks loaded.
            releaseMusic();
            if (!audiodevice::loadMusic(fullPath, error)) {
                reportOnce(file, "cannot decode", error.c_str());
                return;
            }
            musicLoaded_ = true;
            musicPath_ = fullPath;
        }
        audiodevice::setMusicVolume(musicVolume_);
        if (!audiodevice::playMusic(loop, error)) {
            log(LogLevel::Warning, kTag, "cannot play %s: %s", file.c_str(), error.c_str());
            return;
        }
    }
    currentMusic_ = file;
    musicState_ = MusicState::Playing;
}

void AudioEngine::pauseBackgroundMusic() {
    // A track that has just ended becomes Stopped here first; otherwise it would be marked Paused
    // and could be resumed.
    updateMusicState();
    if (musicState_ != MusicState::Playing) {
        return;
    }
    if (!silent_) {
        audiodevice::pauseMusic();
    }
    musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState_ != MusicState::Paused) {
        return;
    }
    if (!silent_) {
        audiodevice::resumeMusic();
    }
    musicState_ = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // Also covers silent mode, where music is never loaded and the device must not be called.
    if (musicLoaded_) {
        audiodevice::haltMusic();
    }
    if (releaseData) {
        releaseMusic();
    }
    currentMusic_.clear();
    musicState_ = MusicState::Stopped;
}

void AudioEngine::releaseMusic() {
    if (musicLoaded_) {
        audiodevice::freeMusic();
        musicLoaded_ = false;
    }
    musicPath_.clear();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceTried_ && !silent_) {
        audiodevice::setMusicVolume(musicVolume_);
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return musicState() == MusicState::Playing;
}

const std::string& AudioEngine::currentMusic() const {
    updateMusicState();
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    return musicState_ == MusicState::Stopped ? none : currentMusic_;
}

AudioEngine::MusicState AudioEngine::musicState() const {
    updateMusicState();
    return musicState_;
}

AudioSound* AudioEngine::loadEffect(const std::string& file, const std::string& fullPath) {
    // Keyed by full path, so two names that resolve to one file share one sound. Failures are not
    // cached: each new request tries to decode again.
    const auto cached = effects_.find(fullPath);
    if (cached != effects_.end()) {
        return cached->second;
    }
    std::string error;
    AudioSound* sound = audiodevice::loadEffect(fullPath, error);
    if (sound == nullptr) {
        reportOnce(file, "cannot decode", error.c_str());
        return nullptr;
    }
    effects_.emplace(fullPath, sound);
    return sound;
}

int AudioEngine::playEffect(const std::string& file, float volume) {
    const bool device = openDevice();
    const std::string fullPath = resolve(file);
    if (fullPath.empty()) {
        return 0;
    }
    if (device) {
        AudioSound* sound = loadEffect(file, fullPath);
        if (sound == nullptr || !audiodevice::playEffect(sound, volume)) {
            return 0;
        }
    }
    // Reached only when the effect started or the engine is silent. The 33rd entry pushes out the
    // oldest, keeping the list at 32.
    recentEffects_.push_back(file);
    if (recentEffects_.size() > kRecentEffects) {
        recentEffects_.pop_front();
    }
    return nextEffectId_++;
}

void AudioEngine::stopAllEffects() {
    if (deviceTried_ && !silent_) {
        audiodevice::stopEffects();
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
    // Looks up without resolve(), so unloading an unknown name logs nothing.
    const auto it = effects_.find(FileUtils::instance().fullPathForFilename(file));
    if (it == effects_.end()) {
        return;
    }
    audiodevice::freeEffect(it->second);
    effects_.erase(it);
}

void AudioEngine::unloadAll() {
    stopBackgroundMusic(true);
    if (!effects_.empty()) {
        audiodevice::stopEffects();
    }
    for (auto& [path, sound] : effects_) {
        audiodevice::freeEffect(sound);
    }
    effects_.clear();
}

}  // namespace engine
