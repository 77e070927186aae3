#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// Voices heard through SDL2_mixer: one mixer channel per voice, more channels allocated when all
// are busy. SDL2_mixer has no pitch of its own, so a voice at another pitch plays a copy of its clip
// resampled for it (PcmResampler), made at the first play and cached per clip and pitch (in steps of
// PITCH_STEP); the cache keeps at most MAX_PITCHED_CHUNKS copies, dropping the least recently played
// that no channel plays.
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

    static constexpr float PITCH_STEP = 0.005F;
    static constexpr std::size_t MAX_PITCHED_CHUNKS = 64;

    // The device-format bytes (16-bit interleaved) a voice plays, empty for an unknown voice: what
    // the device hears of it.
    std::span<const std::uint8_t> PlayedData(VoiceId voice) const;
    std::size_t PitchedChunkCount() const { return _pitched.size(); }

private:
    SdlMixerBackend() = default;
    Mix_Chunk* Chunk(const AudioClip& clip);
    // The clip's chunk at the pitch; the chunk itself at pitch 1 (within a step) or when it cannot be
    // resampled.
    Mix_Chunk* PitchedChunk(const AudioClip& clip, Mix_Chunk* chunk, float pitch);
    void DropUnplayedPitchedChunks();
    bool IsOnAPlayingChannel(const Mix_Chunk* chunk) const;
    // The channel a voice still owns, or -1.
    int ChannelOf(VoiceId voice) const;

    struct Voice {
        int channel = -1;
        double startedAt = 0.0;
        double length = 0.0;
        bool loop = false;
        float pitch = 1.0F;
        const Mix_Chunk* chunk = nullptr;
    };
    struct Pitched {
        std::vector<std::int16_t> samples; // owned here: the chunk points into them
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastPlayed = 0;
    };

    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::pair<std::string, int>, Pitched> _pitched; // by file and pitch in steps
    std::uint64_t _plays = 0;
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<VoiceId> _channelOwners;
    VoiceId _nextVoice = 1;
};

} // namespace Engine
