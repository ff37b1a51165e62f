/*
 * Scales each frame by one shared gain, carried from frame to frame and from one process() call to
 * the next.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Where the recovering gain is snapped to 1 (0.01 dB): float steps stall just short of it.
constexpr float kFullGain = 0.999f;
}  // namespace

// At 44100 Hz the release spans 0.15 * 44100 = 6615 frames, so each frame closes about 0.015% of
// the gap to 1.
PeakLimiter::PeakLimiter(int sampleRate, int channels)
    : channels_(std::max(channels, 1)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {
}

void PeakLimiter::process(float* samples, std::size_t frames) {
    const auto width = static_cast<std::size_t>(channels_);
    for (float* frame = samples; frame != samples + frames * width; frame += width) {
        float peak = 0.0f;
        for (std::size_t c = 0; c < width; ++c) {
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // Recovery comes before the peak test, so the raised gain is still checked against this
        // frame. A peak of 1.782 at gain 1 gives 0.5.
        gain_ = gain_ > kFullGain ? 1.0f : gain_ + (1.0f - gain_) * release_;
        if (peak * gain_ > kCeiling) {
            gain_ = kCeiling / peak;
        }
        if (gain_ < 1.0f) {
            for (std::size_t c = 0; c < width; ++c) {
                frame[c] *= gain_;
            }
        }
    }
}

}  // namespace engine
