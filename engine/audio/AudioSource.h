#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

// A voice of the scene: plays its clip on the process's audio backend through a mixer group,
// whose volume (and its parents') scales it; a change of the mixer reaches a playing source at
// the next frame.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    AudioMixerGroup* OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    float PanStereo() const { return _panStereo; }
    void SetPanStereo(float pan);
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend) { _spatialBlend = blend; }

    void Play();
    void Stop();
    bool IsPlaying() const;
    double Time() const;

    void Update() override;
    void OnDestroy() override;

private:
    float EffectiveGain() const;

    std::shared_ptr<AudioClip> _clip;
    AudioMixerGroup* _group = nullptr;
    bool _loop = false;
    int _priority = 128;
    float _volume = 1.0F;
    float _pitch = 1.0F;
    float _panStereo = 0.0F;
    float _spatialBlend = 0.0F;
    VoiceId _voice = 0;
    uint64_t _mixerVersion = 0;
};

} // namespace Engine
