#pragma once

#include <cstddef>

namespace engine {

// The last stage of the sound output: keeps interleaved float samples, mixed without clipping,
// within a ceiling under full scale. The gain falls at once to what the loudest sample of a frame
// needs and recovers smoothly, every channel alike, so a stack of loud effects is turned down for
// a moment instead of being clipped. Below the ceiling the samples pass untouched: music alone
// never reaches it. Backend-neutral; one per output, used on its audio thread only.
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.891f;  // -1 dBFS.
    static constexpr float kReleaseSeconds = 0.15f;

    explicit PeakLimiter(int sampleRate = 44100, int channels = 2);

    // In place: `frames` frames of `channels` samples each.
    void process(float* samples, std::size_t frames);
    [[nodiscard]] float gain() const { return gain_; }
    [[nodiscard]] int channels() const { return channels_; }

private:
    int channels_;
    float release_;  // The share of the way back to 1 the gain goes in one frame.
    float gain_ = 1.0f;
};

}  // namespace engine
