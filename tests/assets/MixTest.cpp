// The loudest moment a battle can ring, rendered offline through the engine's own output
// (SDL_mixer on SDL's disk driver, faster than real time): every effect at once, each as many
// times as the sound list starts it together, the other channels filled with explosions, over
// the boss music. The mix stays under full scale, and the music alone passes untouched.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/asset/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/PeakLimiter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChannels = 2;
// A frame is one sample for each channel: 2 * 4 = 8 bytes.
constexpr std::size_t kFrameBytes = kChannels * sizeof(float);
constexpr int kRenderedSeconds = 4;

struct Effect {
    std::string name;
    int copies = 1;
};

// Finds the list by climbing three levels from this source file's compiled-in path, so the source
// tree must be present when the test runs. A missing file gives an empty list, which the test's
// check on the count catches.
std::vector<Effect> listedEffects() {
    std::ifstream in(fs::path(__FILE__).parent_path().parent_path().parent_path() / "art" /
                     "sounds" / "sounds.txt");
    std::vector<Effect> effects;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find() gives npos and substr() keeps the whole line.
        std::istringstream fields(line.substr(0, line.find('#')));
        std::string name;
        std::string kind;
        double level = 0;
        Effect effect;
        // All four fields must parse, so blank lines and comment lines drop out here, as do
        // entries of another kind.
        if (fields >> effect.name >> kind >> level >> effect.copies && kind == "effect") {
            effects.push_back(effect);
        }
    }
    return effects;
}

// Points SDL's audio at a file in a fresh temporary folder. The variables must be set before the
// audio device opens, since SDL reads them at that moment.
class MixTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "mix-XXXXXX").string();
        // mkdtemp() writes the real name over the X's in place, so `pattern` holds the created
        // folder afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // About twenty times faster than real time.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        const char* assets = std::getenv("AEROLANCE_ASSETS");
        engine::FileUtils::instance().setSearchPaths({assets != nullptr ? assets : ""});
    }
    void TearDown() override {
        // The device is closed first, because the disk driver writes into the folder removed
        // below.
        engine::AudioEngine::instance().shutdown();
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        fs::remove_all(folder_);
    }
    [[nodiscard]] std::string output() const { return (folder_ / "mix.raw").string(); }

    fs::path folder_;
};

TEST_F(MixTest, EveryEffectAtOnceOverTheMusicStaysUnderFullScale) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // Output is held while the sounds are started, so that they all begin together once it is
    // released.
    audio.holdOutput(true);
    ASSERT_FALSE(audio.isSilent());
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(format, AUDIO_F32SYS) << "mixed in float, where a sum past full scale survives";
    ASSERT_EQ(channels, kChannels);

    const std::vector<Effect> effects = listedEffects();
    ASSERT_GT(effects.size(), 20u);
    for (const Effect& effect : effects) {
        audio.preloadEffect(effect.name);
    }
    audio.playBackgroundMusic("boss_bgm.ogg");
    int started = 0;
    for (const Effect& effect : effects) {
        for (int copy = 0; copy < effect.copies; ++copy) {
            started += audio.playEffect(effect.name) > 0 ? 1 : 0;
        }
    }
    // Takes the channels that are left until playEffect() refuses; the limit of 64 ends the loop
    // even if it never does.
    while (audio.playEffect("enemyBoom.ogg") > 0 && started < 64) {
        ++started;
    }
    EXPECT_GE(started, 30) << "the channels are full";

    const auto held = static_cast<std::uintmax_t>(fs::file_size(output()));
    // The file may already have content from the time output was held, so the target counts from
    // there. At 44100 Hz, four seconds add 4 * 44100 * 8 = 1411200 bytes.
    const std::uintmax_t wanted = held + kRenderedSeconds * rate * kFrameBytes;
    audio.holdOutput(false);
    // Waits at most 600 * 50 ms = 30 seconds. Running out of time is not reported here; a
    // rendering that is too short fails the length check below.
    for (int wait = 0; wait < 600 && fs::file_size(output()) < wanted; ++wait) {
        SDL_Delay(50);
    }
    // Closed before reading, so the file no longer grows between taking its size and loading it.
    audio.shutdown();

    std::ifstream in(output(), std::ios::binary);
    std::vector<float> samples(static_cast<std::size_t>(fs::file_size(output())) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    // Skips the leading silence, so the length below is counted from the first sound. It counts
    // single samples, not frames, hence the factor kChannels.
    const auto first =
        std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(first, samples.end()) << "nothing was rendered";
    ASSERT_GE(samples.end() - first, kRenderedSeconds * rate * kChannels);
    float peak = 0.0f;
    for (auto it = first; it != samples.end(); ++it) {
        peak = std::max(peak, std::fabs(*it));
    }
    // The peak is above zero here, since a sample other than 0 was found, so the logarithm is
    // finite.
    std::printf("peak of the stack: %.2f dBFS\n", 20.0 * std::log10(peak));
    // The factor leaves a hundredth of a percent for float rounding.
    EXPECT_LE(peak, engine::PeakLimiter::kCeiling * 1.0001f);
    // Guards against passing with a mix that is merely quiet: 0.5 is about -6 dBFS.
    EXPECT_GT(peak, 0.5f) << "loud, as it should be";
}

TEST_F(MixTest, TheMusicAlonePassesTheLimiterUntouched) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.holdOutput(true);
    ASSERT_FALSE(audio.isSilent());
    for (const char* music : {"coverBg.ogg", "game_bgm.ogg", "boss_bgm.ogg"}) {
        SCOPED_TRACE(music);
        const std::string path = engine::FileUtils::instance().fullPathForFilename(music);
        // Mix_LoadWAV converts to the open device's format, so reading the buffer as floats relies
        // on the engine having opened a float device.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* decoded = reinterpret_cast<const float*>(chunk->abuf);
        // The limiter works in place, so it gets a copy and `decoded` stays as the reference.
        // `alen` is in bytes, hence the division.
        std::vector<float> limited(decoded, decoded + chunk->alen / sizeof(float));
        engine::PeakLimiter limiter(44100, kChannels);
        limiter.process(limited.data(), limited.size() / kChannels);
        // Compared exactly, without a tolerance: a limiter that has nothing to reduce must not
        // change even one sample.
        EXPECT_TRUE(std::equal(limited.begin(), limited.end(), decoded));
        EXPECT_EQ(limiter.gain(), 1.0f);
        Mix_FreeChunk(chunk);
    }
}

}  // namespace
