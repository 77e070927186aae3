/*
 * Changes pitch by stepping through the input at the pitch's rate and blending the two nearest
 * frames, each channel separately.
 */
#include "engine/audio/PcmResampler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float PcmResampler::PlayablePitch(float pitch) {
    // Infinity also lands here and gives 1, not MAX_PITCH; a finite 10 is clamped to 4.
    if (!std::isfinite(pitch) || pitch <= 0.0F) {
        return 1.0F;
    }
    return std::clamp(pitch, MIN_PITCH, MAX_PITCH);
}

std::vector<std::int16_t> PcmResampler::Resample(std::span<const std::int16_t> interleaved, int channels,
                                                 float pitch) {
    if (channels < 1) {
        return {};
    }
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t inputFrames = interleaved.size() / width;
    if (inputFrames == 0) {
        return {};
    }
    const double step = PlayablePitch(pitch);
    // Six frames at pitch 1.5 give 4, read at 0, 1.5, 3 and 4.5. A single frame at pitch 4 would
    // round to 0, hence the minimum.
    const auto outputFrames = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::llround(static_cast<double>(inputFrames) / step)));
    std::vector<std::int16_t> output(outputFrames * width);
    for (std::size_t frame = 0; frame < outputFrames; ++frame) {
        // Slow pitches can step past the end: 3 frames at 0.25 give 12, the last at 2.75, which is
        // held at frame 2.
        const double position =
            std::min(static_cast<double>(frame) * step, static_cast<double>(inputFrames - 1));
        const auto before = static_cast<std::size_t>(position);
        const std::size_t after = std::min(before + 1, inputFrames - 1);
        const double weight = position - static_cast<double>(before);
        for (std::size_t channel = 0; channel < width; ++channel) {
            const double a = interleaved[before * width + channel];
            const double b = interleaved[after * width + channel];
            // The blend lies between two 16-bit samples, so it fits the type again.
            output[frame * width + channel] = static_cast<std::int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return output;
}

} // namespace Engine
