#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace Engine {

using VoiceId = uint64_t;

struct VoiceParameters {
    float gain = 1.0F; // linear, the mixer's attenuation already applied
    float pan = 0.0F;  // -1 left .. 1 right
    float pitch = 1.0F;
    bool loop = false;
    double startOffset = 0.0; // seconds into the clip
};

// Where voices are heard: SDL2_mixer in the window, the silent recorder in headless runs and tests.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // 0 when the voice could not start.
    virtual VoiceId Start(const std::shared_ptr<AudioClip>& clip, const VoiceParameters& parameters) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPan(VoiceId voice, float pan) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds played since the start (within the clip for a looping voice).
    virtual double PlaybackTime(VoiceId voice) const = 0;
    virtual const char* Name() const = 0;
};

} // namespace Engine
