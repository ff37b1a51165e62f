#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>

namespace engine {

struct AudioSound;

// Background music and sound effects (OGG, MP3) through SDL_mixer on the desktop, through the
// browser's Web Audio on the web.
//
// The device opens on first use. Without one the engine is silent: every call still succeeds
// and keeps the state below, so the game, and its tests, see what was asked. File names are
// resolved through FileUtils; a missing or undecodable file logs one line and plays nothing.
// Main thread only.
class AudioEngine {
public:
    enum class MusicState { Stopped, Playing, Paused };

    static AudioEngine& instance();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Replaces whatever music plays. The last file's data is reused when it is asked again.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // With releaseData the decoded music is freed too.
    void stopBackgroundMusic(bool releaseData = false);
    void setBackgroundMusicVolume(float volume);  // 0 to 1.
    [[nodiscard]] float backgroundMusicVolume() const { return musicVolume_; }
    [[nodiscard]] bool isBackgroundMusicPlaying() const;

    // Plays the file once; its data stays cached for the next time. An id above 0, or 0 when
    // nothing plays.
    int playEffect(const std::string& file, float volume = 1.0f);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Stops and frees every effect and the music.
    void unloadAll();

    // What was asked: the music file now playing or paused ("" when stopped), and the names
    // of the last effects played, oldest first.
    [[nodiscard]] const std::string& currentMusic() const;
    [[nodiscard]] MusicState musicState() const;
    [[nodiscard]] const std::deque<std::string>& recentEffects() const { return recentEffects_; }
    void clearRecentEffects() { recentEffects_.clear(); }
    static constexpr std::size_t kRecentEffects = 32;

    // The app is away (in the background): the device holds its output and plays on from the
    // same place when released. What is playing or paused does not change.
    void holdOutput(bool hold);
    [[nodiscard]] bool isOutputHeld() const { return outputHeld_; }

    // Opens the device if that was not tried yet; true when there is none.
    [[nodiscard]] bool isSilent();
    [[nodiscard]] std::size_t cachedEffectCount() const { return effects_.size(); }
    // Frees everything and closes the device; the next call opens it again.
    void shutdown();

private:
    AudioEngine() = default;
    ~AudioEngine() = default;

    bool openDevice();
    // The full path, or "" after logging (once per name) that the file is missing.
    std::string resolve(const std::string& file);
    void reportOnce(const std::string& file, const char* problem, const char* detail);
    AudioSound* loadEffect(const std::string& file, const std::string& fullPath);
    void releaseMusic();
    void updateMusicState() const;

    bool deviceTried_ = false;
    bool silent_ = false;
    bool outputHeld_ = false;
    bool musicLoaded_ = false;  // The device's music slot holds musicPath_.
    std::string musicPath_;
    std::string currentMusic_;
    mutable MusicState musicState_ = MusicState::Stopped;
    float musicVolume_ = 1.0f;
    std::map<std::string, AudioSound*> effects_;  // By full path.
    std::deque<std::string> recentEffects_;
    std::set<std::string> reported_;
    int nextEffectId_ = 1;
};

}  // namespace engine
