/*
 * Runs the audio engine through music, volume, effects and bad files, once with a dummy device and
 * once with none. SetUp points file lookup at the test sounds, picks the driver and captures the
 * log before the engine is first asked about its device; TearDown shuts the engine down and puts
 * the shared settings back. The tests compare the engine's own bookkeeping with what SDL_mixer
 * reports, and expect the bookkeeping to follow the calls even when nothing can be heard.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/asset/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "tests/support/Headless.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Music = AudioEngine::MusicState;

// Runs each test with SDL's dummy device, which plays in real time into nothing, and again with
// no device at all.
class AudioEngineTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and the
        // string holds the real directory name afterwards.
        std::string pattern = (fs::path(::testing::TempDir()) / "audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        std::ofstream(scratch_ / "broken.ogg") << "not a sound at all";
        // FileUtils is shared by the whole process, so the old paths are kept here for TearDown to
        // restore.
        searchPaths_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({AEROLANCE_TEST_AUDIO_DATA, scratch_.string()});

        const char* driver = std::getenv("SDL_AUDIODRIVER");
        driver_ = driver != nullptr ? driver : "";
        // The variable has to be set before the engine opens audio, because SDL reads it when the
        // audio system starts.
        setenv("SDL_AUDIODRIVER", silent() ? "no-such-device" : "dummy", 1);
        previousSink_ =
            setLogSink([this](LogLevel, const std::string& tag, const std::string& line) {
                logLines_.push_back(tag + ": " + line);
            });
        // The sink is already in place, so the line logged about a missing device lands in
        // logLines_ and can be counted.
        ASSERT_EQ(audio().isSilent(), silent());
        EXPECT_EQ(logLines_.size(), silent() ? 1u : 0u) << "one line says there is no device";
        // Tests count lines from zero, so the device line must not carry over into them.
        logLines_.clear();
    }
    void TearDown() override {
        // The engine outlives the fixture. Shutting it down here lets the next SetUp start with
        // the other driver.
        audio().shutdown();
        setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
        // The installed sink captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        setLogSink(previousSink_);
        FileUtils::instance().setSearchPaths(searchPaths_);
        fs::remove_all(scratch_);
    }

    [[nodiscard]] bool silent() const { return GetParam(); }
    static AudioEngine& audio() { return AudioEngine::instance(); }

    fs::path scratch_;
    std::vector<std::string> searchPaths_;
    std::string driver_;
    std::vector<std::string> logLines_;
    LogSink previousSink_;
};

TEST_P(AudioEngineTest, MusicFollowsTheCalls) {
    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*call)(AudioEngine&);
        Music state;
        const char* file;
    };
    // The rows build on each other: "pause again" needs the pause before it, and "resume after
    // stop" shows that a stop leaves nothing to resume. Reordering them changes the expected
    // states.
    const Step steps[] = {
        {"play ogg", [](AudioEngine& a) { a.playBackgroundMusic("tone.ogg", true); },
         Music::Playing, "tone.ogg"},
        {"pause", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, Music::Paused, "tone.ogg"},
        {"pause again", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, Music::Paused,
         "tone.ogg"},
        {"resume", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, Music::Playing, "tone.ogg"},
        {"stop, keep data", [](AudioEngine& a) { a.stopBackgroundMusic(false); }, Music::Stopped,
         ""},
        {"resume after stop", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, Music::Stopped,
         ""},
        {"play mp3", [](AudioEngine& a) { a.playBackgroundMusic("tone.mp3", true); },
         Music::Playing, "tone.mp3"},
        {"play ogg over it", [](AudioEngine& a) { a.playBackgroundMusic("tone.ogg", true); },
         Music::Playing, "tone.ogg"},
        {"stop and release", [](AudioEngine& a) { a.stopBackgroundMusic(true); }, Music::Stopped,
         ""},
    };
    for (const Step& step : steps) {
        step.call(audio());
        EXPECT_EQ(audio().musicState(), step.state) << step.what;
        EXPECT_EQ(audio().currentMusic(), step.file) << step.what;
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), step.state == Music::Playing) << step.what;
        if (!silent()) {
            // Mix_PlayingMusic stays nonzero while music is paused, so the paused flag has to be
            // checked as well.
            EXPECT_EQ(Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0,
                      step.state == Music::Playing)
                << step.what << ": the device agrees";
        }
    }
    EXPECT_TRUE(logLines_.empty());
}

TEST_P(AudioEngineTest, VolumeIsKeptAcrossTheLazyOpen) {
    // With the engine shut down, the volume is set before any device is open and must be applied
    // when the music opens one.
    audio().shutdown();
    audio().setBackgroundMusicVolume(0.25f);
    audio().playBackgroundMusic("tone.ogg", true);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.25f);
    if (!silent()) {
        // Passing -1 asks for the volume without changing it. A quarter of the mixer's maximum of
        // 128 is 32.
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    }
    // Values above the range are clamped, so 3.0 reads back as 1.0.
    audio().setBackgroundMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 1.0f);
    if (!silent()) {
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    }
}

TEST_P(AudioEngineTest, MusicThatDoesNotLoopEndsByItselfOnADevice) {
    audio().playBackgroundMusic("tone.ogg", false);  // 0.4 s long.
    // Without a device the condition holds at once; otherwise it waits for the tone to run out in
    // real time.
    harness::stepUntil([&] { return silent() || !audio().isBackgroundMusicPlaying(); });
    // Silent, nothing plays, so nothing ends: the state stays what was asked.
    EXPECT_EQ(audio().musicState(), silent() ? Music::Playing : Music::Stopped);
    EXPECT_EQ(audio().currentMusic(), silent() ? "tone.ogg" : "");
}

TEST_P(AudioEngineTest, EffectsPlayFromTheCache) {
    const int first = audio().playEffect("tone.ogg", 0.5f);
    const int second = audio().playEffect("tone.ogg", 1.0f);
    const int third = audio().playEffect("tone.mp3", 1.0f);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_GT(third, 0);
    EXPECT_EQ(audio().recentEffects(),
              (std::deque<std::string>{"tone.ogg", "tone.ogg", "tone.mp3"}));
    // Three plays of two different files make two cache entries. Without a device nothing is
    // decoded, so nothing is cached.
    EXPECT_EQ(audio().cachedEffectCount(), silent() ? 0u : 2u);
    if (!silent()) {
        EXPECT_EQ(Mix_Playing(-1), 3);
    }

    audio().stopAllEffects();
    if (!silent()) {
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    // The mp3 is cached already, so preloading adds nothing, and unloading the ogg takes the count
    // from 2 to 1.
    audio().preloadEffect("tone.mp3");
    audio().unloadEffect("tone.ogg");
    EXPECT_EQ(audio().cachedEffectCount(), silent() ? 0u : 1u);
    audio().unloadAll();
    EXPECT_EQ(audio().cachedEffectCount(), 0u);

    // Playing twice as many effects as the history holds shows that its length is capped. Stopping
    // them each round keeps mixer channels free.
    for (std::size_t i = 0; i < 2 * AudioEngine::kRecentEffects; ++i) {
        audio().playEffect("tone.ogg", 0.0f);
        audio().stopAllEffects();
    }
    EXPECT_EQ(audio().recentEffects().size(), AudioEngine::kRecentEffects);
    EXPECT_TRUE(logLines_.empty());
}

TEST_P(AudioEngineTest, BadFilesLogOnceAndPlayNothing) {
    std::vector<std::string> bad = {"nothere.ogg", "nothere.mp3"};
    if (!silent()) {
        bad.push_back("broken.ogg");  // Only a device decodes.
    }
    for (const std::string& file : bad) {
        logLines_.clear();
        // Good music is started first so that the failed request has something to stop.
        audio().playBackgroundMusic("tone.ogg", true);
        for (int attempt = 0; attempt < 3; ++attempt) {
            audio().playBackgroundMusic(file, true);
            EXPECT_EQ(audio().playEffect(file, 1.0f), 0) << file;
            audio().preloadEffect(file);
        }
        // Three attempts with three calls each make nine uses of the bad file, across music and
        // effects, yet one line in total.
        EXPECT_EQ(logLines_.size(), 1u) << file;
        EXPECT_EQ(audio().musicState(), Music::Stopped) << file << ": the old music stopped";
        EXPECT_EQ(audio().currentMusic(), "") << file;
        EXPECT_TRUE(audio().recentEffects().empty()) << file;
        EXPECT_EQ(audio().cachedEffectCount(), 0u) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Device, AudioEngineTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // The name becomes the test's suffix, so a failure tells which of the
                             // two devices it ran with.
                             return param.param ? "Silent" : "Dummy";
                         });

}  // namespace
}  // namespace engine
