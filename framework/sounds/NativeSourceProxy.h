#pragma once

#include "engine/audio/NativeAudio.h"
#include "engine/scene/WeakRef.h"
#include "framework/sounds/SoundSettings.h"
#include "framework/sounds/SourceProxy.h"

#include <limits>
#include <vector>

namespace Quorvanel::Common {

// A voice over one native source of the low-latency player; a new play takes the least recently
// started voice. The voice bypasses the mixer: its output's volume ratio is applied as a linear
// factor when its volume is set (Master is not applied).
class NativeSourceProxy : public SourceProxy {
public:
    // All native voices, created together on first use.
    static std::vector<Engine::WeakRef<NativeSourceProxy>>& Sources();
    static NativeSourceProxy* CreateInstance(const std::string& id, const SoundSettings& soundSettings,
                                             const Engine::NativeAudioPointer& pointer,
                                             float fadeInDuration = 0.0F);

    std::shared_ptr<Engine::AudioClip> AudioClip() const override { return _audioClip; }
    float Volume() const override { return _volume; }
    void SetVolume(float volume) override;
    float Pitch() const override { return _pitch; }
    void SetPitch(float pitch) override;
    float PanStereo() const override { return _panStereo; }
    void SetPanStereo(float pan) override;
    bool IsPlaying() const override;
    void Play(float targetedVolume, float fadeInDuration = 0.0F) override;
    void Stop(float fadeOutDuration = 0.0F) override;

    int NativeSource() const { return _nativeSource; }
    float LastPlayTime() const { return _lastPlayTime; }

protected:
    void InternalRelease() override { Engine::NativeAudio::Stop(_nativeSource); }

private:
    float OutputRatio() const;

    float _lastPlayTime = std::numeric_limits<float>::lowest();
    int _nativeSource = -1;
    Engine::NativeAudioPointer _nativePointer;
    std::shared_ptr<Engine::AudioClip> _audioClip;
    SoundOutput _output = SoundOutput::SFX;
    float _volume = 1.0F;
    float _pitch = 1.0F;
    float _panStereo = 0.0F;
    bool _loop = false;
};

} // namespace Quorvanel::Common
