#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NativeAudio.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/sounds/Sound.h"
#include "framework/sounds/SoundSettings.h"
#include "framework/sounds/SourceProxy.h"
#include "framework/timing/Range.h"
#include "framework/tools/InitializationState.h"
#include "framework/tools/TemplateKey.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// The one sound player: the mixer's three outputs with their volumes in decibels saved under
// "{0}/Volume", the looping main music with cross-fades, and every play through a voice that
// carries the play's text id.
class SoundsManager : public Engine::Component {
public:
    static constexpr const char* VOLUME_KEY_TEMPLATE = "{0}/Volume";
    static constexpr float MIN_VOLUME = -80.0F;
    static constexpr float NORMAL_VOLUME = 0.0F;
    static constexpr float MAX_VOLUME = 20.0F;
    static inline const TemplateKey TEMPLATE_PATH{"SoundsManager"};
    static const Range volumeRange;

    // Created from the resource template "SoundsManager" when there is none.
    static SoundsManager& Instance();
    static bool HasInstance() { return _instance != nullptr; }
    // Registers the game's own "SoundsManager" template (the main mixer, its three groups and the
    // main music) unless one is registered.
    static void RegisterDefaultTemplate();

    SoundsManager();

    Engine::Task<void> Initialize();
    InitializationState GetInitializationState() const { return _initializationState; }

    std::string Play(const SoundSettings& soundSettings, const glm::vec3& position = glm::vec3(0.0F),
                     float fadeInDuration = 0.0F);
    bool Stop(const std::string& id, float fadeOutDuration = 0.0F);
    bool IsPlaying(const std::shared_ptr<Engine::AudioClip>& clip) const;
    void StopAll(const std::shared_ptr<Engine::AudioClip>& clip, float fadeOutDuration = 0.0F);
    bool TryGetSourceProxyByID(const std::string& id, SourceProxy*& sourceProxy) const;

    std::string GetVolumeKey(SoundOutput output);
    float GetVolume(SoundOutput output);
    float GetRatioVolume(SoundOutput output);
    void SetVolume(SoundOutput output, float volume);
    void SetRatioVolume(SoundOutput output, float ratioVolume);
    void SetMainMusic(const SoundSettings& soundsSettings);
    Engine::AudioMixerGroup* GetAudioMixerGroup(SoundOutput soundType) const;

    const std::string& MusicAudioSourceID() const { return musicAudioSourceID; }
    bool IsPreloaded(const std::shared_ptr<Engine::AudioClip>& clip) const {
        return clipsToNativePointers.contains(clip);
    }

    void Awake() override;
    void OnDestroy() override;

    // Editor values.
    Engine::AudioMixer* audioMixer = nullptr;
    std::vector<std::pair<SoundOutput, Engine::AudioMixerGroup*>> audioMixerGroups;
    std::shared_ptr<const Sound> firstMainMusic;
    float mainMusicCrossFadeDuration = 1.0F;

private:
    Engine::Task<void> LoadNativeClip(SoundSettings settings);
    void ThrowMissingKey(const std::string& key) const;
    void AddVoice(SourceProxy* voice);

    static SoundsManager* _instance;
    std::map<SoundOutput, std::string> soundOutputToVolumeKey;
    std::map<std::shared_ptr<Engine::AudioClip>, Engine::NativeAudioPointer> clipsToNativePointers;
    std::vector<Engine::WeakRef<SourceProxy>> sourcesProxyList;
    std::string musicAudioSourceID;
    InitializationState _initializationState = InitializationState::None;
};

} // namespace Quorvanel::Common
