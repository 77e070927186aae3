/*
 * Drives at most one backend voice per component. Play snapshots the settings into a new voice,
 * the volume, pan and group setters also reach a voice already started, and Update reapplies the
 * gain when the mixer's version has moved. Voice id 0 means there is nothing to control.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

#include <algorithm>

namespace Engine {

float AudioSource::EffectiveGain() const {
    // The volume is stored as given and clamped only here. Volume 0.5 through a group at -20 dB
    // gives 0.05.
    return std::clamp(_volume, 0.0F, 1.0F) * Audio::Mixer().Gain(_group);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    _group = group;
    if (_voice != 0) {
        Audio::Backend().SetGain(_voice, EffectiveGain());
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (_voice != 0) {
        Audio::Backend().SetGain(_voice, EffectiveGain());
    }
}

void AudioSource::SetPanStereo(float pan) {
    _panStereo = std::clamp(pan, -1.0F, 1.0F);
    if (_voice != 0) {
        Audio::Backend().SetPan(_voice, _panStereo);
    }
}

void AudioSource::Play() {
    // Comes before the clip check, so playing without a clip still silences the previous voice.
    Stop();
    if (!_clip) {
        return;
    }
    VoiceParameters parameters;
    parameters.gain = EffectiveGain();
    parameters.pan = _panStereo;
    // Pitch and loop are read only here; changing them later affects the next Play.
    parameters.pitch = _pitch;
    parameters.loop = _loop;
    _voice = Audio::Backend().Start(_clip, parameters);
    _mixerVersion = Audio::Mixer().Version();
}

void AudioSource::Stop() {
    if (_voice != 0) {
        Audio::Backend().Stop(_voice);
        _voice = 0;
    }
}

bool AudioSource::IsPlaying() const { return _voice != 0 && Audio::Backend().IsPlaying(_voice); }

double AudioSource::Time() const { return _voice != 0 ? Audio::Backend().PlaybackTime(_voice) : 0.0; }

void AudioSource::Update() {
    if (_voice != 0 && _mixerVersion != Audio::Mixer().Version()) {
        _mixerVersion = Audio::Mixer().Version();
        Audio::Backend().SetGain(_voice, EffectiveGain());
    }
}

// Without this a looping voice would outlive its component.
void AudioSource::OnDestroy() { Stop(); }

} // namespace Engine
