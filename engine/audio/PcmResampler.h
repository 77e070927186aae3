#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Interleaved 16-bit samples played at a pitch, as the engine's voices pitch a clip: a pitch p reads
// the clip p times as fast, so it sounds higher by that ratio and lasts 1/p as long (p = 1.5 keeps
// two thirds of the frames). Frames between two samples are interpolated linearly.
struct PcmResampler {
    static constexpr float MIN_PITCH = 0.25F;
    static constexpr float MAX_PITCH = 4.0F;

    // The pitch a voice plays at: a pitch that is not a positive number plays the clip as it is (1);
    // others are kept within MIN_PITCH..MAX_PITCH.
    static float PlayablePitch(float pitch);
    // The clip's frames at PlayablePitch(pitch): round(frames / pitch) of them, at least one for a clip
    // that has any. A trailing partial frame of the input is dropped; channels below 1 give nothing.
    static std::vector<std::int16_t> Resample(std::span<const std::int16_t> interleaved, int channels,
                                              float pitch);
};

} // namespace Engine
