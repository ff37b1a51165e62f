#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// `seconds` of a sine of amplitude `level` on every channel, with the channels out of phase.
std::vector<float> tone(float level, float seconds, int channels) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            samples[f * channels + c] =
                level * std::sin(0.05f * static_cast<float>(f) + static_cast<float>(c));
        }
    }
    return samples;
}

float peakOf(const float* begin, const float* end) {
    float peak = 0.0f;
    for (const float* s = begin; s != end; ++s) {
        peak = std::max(peak, std::fabs(*s));
    }
    return peak;
}

TEST(PeakLimiterTest, BelowTheCeilingNothingChanges) {
    for (const int channels : {1, 2, 6}) {
        SCOPED_TRACE(channels);
        const std::vector<float> quiet = tone(PeakLimiter::kCeiling * 0.999f, 2.0f, channels);
        std::vector<float> out = quiet;
        PeakLimiter limiter(kRate, channels);
        limiter.process(out.data(), out.size() / channels);
        EXPECT_EQ(out, quiet);
    }
}

// A stack four times full scale is held at the ceiling, every channel by the same gain, and the
// music after it comes back to exactly its own level.
TEST(PeakLimiterTest, AStackPastFullScaleIsHeldAtTheCeilingThenLetGo) {
    for (const int channels : {1, 2, 6}) {
        SCOPED_TRACE(channels);
        std::vector<float> samples = tone(4.0f, 0.5f, channels);
        const std::size_t loud = samples.size();
        const std::vector<float> after = tone(0.5f, 2.0f, channels);
        samples.insert(samples.end(), after.begin(), after.end());
        PeakLimiter limiter(kRate, channels);
        // In blocks, as a device hands them over.
        for (std::size_t at = 0; at < samples.size(); at += 1024 * channels) {
            const std::size_t count = std::min<std::size_t>(1024 * channels, samples.size() - at);
            limiter.process(samples.data() + at, count / channels);
        }
        EXPECT_LE(peakOf(samples.data(), samples.data() + samples.size()),
                  PeakLimiter::kCeiling * 1.0001f);
        EXPECT_GT(peakOf(samples.data(), samples.data() + loud), PeakLimiter::kCeiling * 0.99f)
            << "turned down no more than needed";
        const std::size_t settled = loud + static_cast<std::size_t>(1.5f * kRate) * channels;
        EXPECT_TRUE(
            std::equal(samples.begin() + settled, samples.end(), after.begin() + (settled - loud)));
        EXPECT_EQ(limiter.gain(), 1.0f);
    }
}

}  // namespace
}  // namespace engine
