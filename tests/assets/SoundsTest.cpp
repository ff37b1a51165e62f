// The built sounds and font, checked the way the game will use them: every sound in the shared
// list decodes through SDL_mixer, effects are short, clean at both ends and at their listed
// loudness, the music loops without a click at the seam, and the font opens through SDL_ttf.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// An effect must be over well before the next one of its kind; the longest (a boss's death)
// is designed to be just under this.
constexpr double kMaxEffectSeconds = 3.0;
constexpr double kMinMusicSeconds = 30.0;
// Lossy coding moves the loudness a little; a wrong mix step or a broken normaliser moves it more.
constexpr double kLevelToleranceDb = 1.0;
// Effects fade in and out; a first or last sample above this is a click.
constexpr float kMaxEdgeSample = 0.025f;

struct SoundEntry {
    std::string name;
    std::string kind;
    double levelDb = 0;
    int copies = 1;
    // Music only: the loop is exactly this many beats at this tempo.
    double tempo = 0;
    double beats = 0;
};

// The list the pipeline builds from, next to the recipes (this file lives in tests/assets/).
fs::path soundListPath() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "art" / "sounds" /
           "sounds.txt";
}

std::vector<SoundEntry> readSoundList() {
    std::ifstream in(soundListPath());
    std::vector<SoundEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        SoundEntry entry;
        if (fields >> entry.name >> entry.kind >> entry.levelDb >> entry.copies) {
            fields >> entry.tempo >> entry.beats;
            entries.push_back(entry);
        }
    }
    return entries;
}

std::vector<SoundEntry> entriesOfKind(const std::string& kind) {
    std::vector<SoundEntry> all = readSoundList();
    std::vector<SoundEntry> chosen;
    std::copy_if(all.begin(), all.end(), std::back_inserter(chosen),
                 [&](const SoundEntry& e) { return e.kind == kind; });
    return chosen;
}

fs::path assetPath(const std::string& name) {
    const char* dir = std::getenv("AEROLANCE_ASSETS");
    return fs::path(dir ? dir : "") / name;
}

// Interleaved stereo samples in -1..1.
struct Pcm {
    std::vector<float> samples;
    [[nodiscard]] size_t frames() const { return samples.size() / kChannels; }
    [[nodiscard]] float at(size_t frame, int channel) const {
        return samples[frame * kChannels + channel];
    }
};

// Decodes a whole file in the device format opened below (no resampling).
bool decode(const fs::path& path, Pcm& pcm) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) {
        return false;
    }
    const auto* raw = reinterpret_cast<const int16_t*>(chunk->abuf);
    pcm.samples.resize(chunk->alen / sizeof(int16_t));
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = raw[i] / 32768.0f;
    }
    Mix_FreeChunk(chunk);
    return true;
}

double toDb(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

// RMS over the 10 ms frames within 30 dB of the loudest one, as the pipeline measures it.
double activeLevelDb(const Pcm& pcm, size_t begin, size_t end) {
    const size_t frame = kRate / 100;
    std::vector<double> levels;
    for (size_t f = begin; f + frame <= end; f += frame) {
        double power = 0;
        for (size_t i = f; i < f + frame; ++i) {
            for (int c = 0; c < kChannels; ++c) {
                power += pcm.at(i, c) * pcm.at(i, c);
            }
        }
        levels.push_back(std::sqrt(power / (frame * kChannels)));
    }
    if (levels.empty()) {
        return toDb(0);
    }
    const double gate = *std::max_element(levels.begin(), levels.end()) * std::pow(10.0, -1.5);
    double sum = 0;
    int count = 0;
    for (double level : levels) {
        if (level >= gate) {
            sum += level * level;
            ++count;
        }
    }
    return toDb(std::sqrt(sum / count));
}

double activeLevelDb(const Pcm& pcm) {
    return activeLevelDb(pcm, 0, pcm.frames());
}

float peakOf(const Pcm& pcm) {
    float peak = 0;
    for (float s : pcm.samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

// Empty when the loop point is clean, else what is wrong with it. The jump from the last frame
// back to the first must be no bigger than the steps the music itself takes around the seam,
// and the music must still be playing on both sides of it (no padding, no fade).
std::string seamFault(const Pcm& pcm) {
    const size_t n = pcm.frames();
    const size_t window = kRate / 20;
    if (n < 4 * window) {
        return "too short to loop";
    }
    for (int c = 0; c < kChannels; ++c) {
        float largestStep = 0;
        for (size_t i = 1; i < window; ++i) {
            largestStep = std::max(largestStep, std::fabs(pcm.at(i, c) - pcm.at(i - 1, c)));
            largestStep = std::max(largestStep, std::fabs(pcm.at(n - i, c) - pcm.at(n - i - 1, c)));
        }
        const float jump = std::fabs(pcm.at(0, c) - pcm.at(n - 1, c));
        if (jump > largestStep) {
            return "jump of " + std::to_string(jump) + " at the seam, steps nearby up to " +
                   std::to_string(largestStep);
        }
    }
    for (auto [begin, end] : {std::pair{size_t{0}, window}, std::pair{n - window, n}}) {
        if (activeLevelDb(pcm, begin, end) < -40.0) {
            return "near-silence at the seam";
        }
    }
    return {};
}

class SoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, kChannels);
        ASSERT_TRUE(TTF_Init() == 0) << TTF_GetError();
    }

    static void TearDownTestSuite() {
        TTF_Quit();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void SetUp() override {
        ASSERT_NE(std::getenv("AEROLANCE_ASSETS"), nullptr) << "AEROLANCE_ASSETS is not set";
        ASSERT_FALSE(readSoundList().empty()) << "no sounds listed in " << soundListPath();
    }
};

// A sine that fills the loop with whole periods, the same cut mid-period, and the same padded
// with silence: only the first may pass.
TEST_F(SoundsTest, SeamCheckCatchesAJumpAndPadding) {
    auto sineLoop = [](double hz, size_t frames, size_t silentTail) {
        Pcm pcm;
        for (size_t i = 0; i < frames + silentTail; ++i) {
            const float s = i < frames ? 0.5f * std::sin(2 * kPi * hz * i / kRate) : 0.0f;
            pcm.samples.insert(pcm.samples.end(), {s, s});
        }
        return pcm;
    };
    EXPECT_EQ(seamFault(sineLoop(441.0, kRate, 0)), "");
    EXPECT_NE(seamFault(sineLoop(441.0, kRate + kRate / 1764, 0)), "");
    EXPECT_NE(seamFault(sineLoop(441.0, kRate, kRate / 10)), "");
}

TEST_F(SoundsTest, EffectsDecodeShortCleanAndAtTheirListedLevel) {
    const std::vector<SoundEntry> effects = entriesOfKind("effect");
    ASSERT_FALSE(effects.empty());
    for (const SoundEntry& effect : effects) {
        SCOPED_TRACE(effect.name);
        Pcm pcm;
        ASSERT_TRUE(decode(assetPath(effect.name), pcm)) << Mix_GetError();
        ASSERT_GT(pcm.frames(), 0u);
        const double seconds = static_cast<double>(pcm.frames()) / kRate;
        EXPECT_LT(seconds, kMaxEffectSeconds);

        // Copies that start together add up sample by sample: judge them as one.
        const double together = toDb(effect.copies);
        EXPECT_NEAR(activeLevelDb(pcm) + together, effect.levelDb, kLevelToleranceDb);
        EXPECT_LT(peakOf(pcm) * effect.copies, 1.0f) << "clips";

        for (int c = 0; c < kChannels; ++c) {
            EXPECT_LE(std::fabs(pcm.at(0, c)), kMaxEdgeSample) << "click at the start";
            EXPECT_LE(std::fabs(pcm.at(pcm.frames() - 1, c)), kMaxEdgeSample) << "click at the end";
        }
    }
}

TEST_F(SoundsTest, MusicPlaysLongAndLoopsWithoutAClick) {
    const std::vector<SoundEntry> music = entriesOfKind("music");
    ASSERT_FALSE(music.empty());
    for (const SoundEntry& track : music) {
        SCOPED_TRACE(track.name);
        Mix_Music* stream = Mix_LoadMUS(assetPath(track.name).string().c_str());
        ASSERT_NE(stream, nullptr) << Mix_GetError();
        EXPECT_GE(Mix_MusicDuration(stream), kMinMusicSeconds);
        Mix_FreeMusic(stream);

        Pcm pcm;
        ASSERT_TRUE(decode(assetPath(track.name), pcm)) << Mix_GetError();
        EXPECT_GE(static_cast<double>(pcm.frames()) / kRate, kMinMusicSeconds);
        // A loop cut short or padded can still join smoothly in busy music, so the length is
        // checked to the sample as well as the join.
        ASSERT_GT(track.tempo, 0);
        EXPECT_EQ(pcm.frames(),
                  static_cast<size_t>(std::llround(track.beats * 60 * kRate / track.tempo)));
        EXPECT_EQ(seamFault(pcm), "");
        EXPECT_NEAR(activeLevelDb(pcm), track.levelDb, kLevelToleranceDb);
        EXPECT_LT(peakOf(pcm), 1.0f) << "clips";
    }
}

TEST_F(SoundsTest, FontRendersAtHudSizesAndShipsWithItsLicence) {
    for (int size : {18, 20, 42}) {
        SCOPED_TRACE(size);
        TTF_Font* font = TTF_OpenFont(assetPath("fonts/arial.ttf").string().c_str(), size);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "START 0123456789", {255, 255, 255, 255});
        ASSERT_NE(text, nullptr) << TTF_GetError();
        EXPECT_GE(text->h, size);
        EXPECT_GT(text->w, text->h * 4);
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
    }
    std::ifstream licence(assetPath("fonts/LICENSE"));
    std::stringstream text;
    text << licence.rdbuf();
    EXPECT_NE(text.str().find("SIL Open Font License"), std::string::npos);
}

}  // namespace
