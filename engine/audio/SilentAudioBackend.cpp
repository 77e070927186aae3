/*
 * Simulates playback on the application's unscaled clock: a voice is a start time plus parameters,
 * and whether it plays and how far it has got are worked out on request from the time elapsed.
 * Start, the setters and Stop append to one event list, which StartCount reads back. Voices that
 * ended stay in the table until a later Start prunes it.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>

namespace Engine {

double SilentAudioBackend::Now() { return Application::Instance().UnscaledTime(); }

void SilentAudioBackend::Record(AudioEvent::Kind kind, VoiceId voice, const Voice& state) {
    _events.push_back({kind, voice, state.clip ? state.clip->Name() : std::string(), state.parameters.gain,
                       state.parameters.pan, state.parameters.pitch, state.parameters.loop, Now()});
}

VoiceId SilentAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, const VoiceParameters& parameters) {
    if (!clip) {
        return 0;
    }
    // A long headless run keeps only recent history.
    if (_events.size() > MAX_EVENTS) {
        // Trimming happens before the new event is added: at 8193 events the oldest 4096 go, so
        // StartCount can fall during a long run.
        _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(MAX_EVENTS / 2));
    }
    if (_voices.size() > MAX_VOICES) {
        // Voices still playing stay even above the limit; a pruned id then reads as an unknown
        // voice.
        std::erase_if(_voices, [this](const auto& entry) { return !IsPlaying(entry.first); });
    }
    const VoiceId id = _nextVoice++;
    auto& voice = _voices[id];
    voice.clip = clip;
    voice.parameters = parameters;
    // Back-dating counts the offset as already played: at time 10 with offset 2 the voice started
    // at 8.
    voice.startedAt = Now() - parameters.startOffset;
    Record(AudioEvent::Kind::Start, id, voice);
    return id;
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
    const auto it = _voices.find(voice);
    // An unchanged gain records nothing, so the events show changes, not calls.
    if (it == _voices.end() || it->second.parameters.gain == gain) {
        return;
    }
    it->second.parameters.gain = gain;
    Record(AudioEvent::Kind::Gain, voice, it->second);
}

void SilentAudioBackend::SetPan(VoiceId voice, float pan) {
    const auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.parameters.pan == pan) {
        return;
    }
    it->second.parameters.pan = pan;
    Record(AudioEvent::Kind::Pan, voice, it->second);
}

void SilentAudioBackend::Stop(VoiceId voice) {
    const auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.stopped) {
        return;
    }
    it->second.stopped = true;
    Record(AudioEvent::Kind::Stop, voice, it->second);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.stopped) {
        return false;
    }
    const auto& state = it->second;
    // The floor keeps a zero or negative pitch moving forward. A 3 s clip at pitch 2 ends after
    // 1.5 s.
    const double played = (Now() - state.startedAt) * std::max(state.parameters.pitch, 0.01F);
    return state.parameters.loop || played < state.clip->Length();
}

double SilentAudioBackend::PlaybackTime(VoiceId voice) const {
    const auto it = _voices.find(voice);
    if (it == _voices.end()) {
        return 0.0;
    }
    const auto& state = it->second;
    const double played = (Now() - state.startedAt) * std::max(state.parameters.pitch, 0.01F);
    const double length = state.clip->Length();
    // A loop wraps: 5 s played of a 2 s clip gives 1. The length test avoids fmod by zero, which
    // is NaN.
    return state.parameters.loop && length > 0.0 ? std::fmod(played, length) : played;
}

int SilentAudioBackend::StartCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(_events.begin(), _events.end(), [&](const AudioEvent& event) {
        return event.kind == AudioEvent::Kind::Start && event.clip == clip;
    }));
}

float SilentAudioBackend::Gain(VoiceId voice) const {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0F : it->second.parameters.gain;
}

std::vector<VoiceId> SilentAudioBackend::PlayingVoices() const {
    std::vector<VoiceId> playing;
    for (const auto& [id, state] : _voices) {
        if (IsPlaying(id)) {
            playing.push_back(id);
        }
    }
    // The map has no order; ids only rise, so sorting gives the order of starting.
    std::sort(playing.begin(), playing.end());
    return playing;
}

} // namespace Engine
