#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// Voices heard through SDL2_mixer: one mixer channel per voice, more channels allocated when all
// are busy. SDL2_mixer has no resampling per channel, so pitch is not applied.
class SdlMixerBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr when there is none.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    VoiceId Start(const std::shared_ptr<AudioClip>& clip, const VoiceParameters& parameters) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPan(VoiceId voice, float pan) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double PlaybackTime(VoiceId voice) const override;
    const char* Name() const override { return "SDL2_mixer"; }

private:
    SdlMixerBackend() = default;
    Mix_Chunk* Chunk(const AudioClip& clip);
    // The channel a voice still owns, or -1.
    int ChannelOf(VoiceId voice) const;

    struct Voice {
        int channel = -1;
        double startedAt = 0.0;
        double length = 0.0;
        bool loop = false;
    };

    std::map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<VoiceId> _channelOwners;
    VoiceId _nextVoice = 1;
};

} // namespace Engine
