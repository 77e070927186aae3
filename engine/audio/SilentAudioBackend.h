#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// What the silent backend heard, in order.
struct AudioEvent {
    enum class Kind { Start, Stop, Gain, Pan };
    Kind kind = Kind::Start;
    VoiceId voice = 0;
    std::string clip;
    float gain = 0.0F;
    float pan = 0.0F;
    float pitch = 1.0F;
    bool loop = false;
    double time = 0.0;
};

// The backend of headless runs and tests: nothing is heard; every voice is recorded, and it plays
// for its clip's length (divided by its pitch) on the unscaled clock, or until stopped when it loops.
class SilentAudioBackend : public AudioBackend {
public:
    VoiceId Start(const std::shared_ptr<AudioClip>& clip, const VoiceParameters& parameters) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPan(VoiceId voice, float pan) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double PlaybackTime(VoiceId voice) const override;
    const char* Name() const override { return "silent"; }

    const std::vector<AudioEvent>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }
    // Starts recorded for a clip name.
    int StartCount(const std::string& clip) const;
    // The current gain of a voice (0 for an unknown one).
    float Gain(VoiceId voice) const;
    std::vector<VoiceId> PlayingVoices() const;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        VoiceParameters parameters;
        double startedAt = 0.0;
        bool stopped = false;
    };

    static constexpr size_t MAX_EVENTS = 8192;
    static constexpr size_t MAX_VOICES = 512;

    static double Now();
    void Record(AudioEvent::Kind kind, VoiceId voice, const Voice& state);

    VoiceId _nextVoice = 1;
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<AudioEvent> _events;
};

} // namespace Engine
