/*
 * Plays sounds through reusable scene objects that carry an engine audio source. CreateInstance
 * takes the first voice in the pool that is not playing, or builds one, loads the settings onto
 * its source and starts it with Play. The pool is one static list of weak references, so it does
 * not keep voices alive and is swept before it is searched.
 */
#include "framework/sounds/AudioSourceProxy.h"

#include "engine/scene/SceneObject.h"
#include "framework/sounds/SoundsManager.h"

namespace Quorvanel::Common {

std::vector<Engine::WeakRef<AudioSourceProxy>>& AudioSourceProxy::Sources() {
    static std::vector<Engine::WeakRef<AudioSourceProxy>> sources;
    return sources;
}

Engine::AudioSource& AudioSourceProxy::Source() const {
    // The pointer is looked up on first use and cached, which is why the field is mutable and the
    // const getters can call this.
    if (_source == nullptr) {
        _source = Owner().GetOrAddComponent<Engine::AudioSource>();
    }
    return *_source;
}

AudioSourceProxy* AudioSourceProxy::CreateInstance(const std::string& id, const SoundSettings& soundSettings,
                                                   const glm::vec3& position, float fadeInDuration) {
    auto& sources = Sources();
    // Voices of a scene that was torn down (tests) are gone from the pool.
    std::erase_if(sources, [](const auto& voice) { return !voice; });
    AudioSourceProxy* voice = nullptr;
    for (const auto& candidate : sources) {
        if (!candidate->IsPlaying()) {
            voice = candidate.Get();
            break;
        }
    }
    if (voice == nullptr) {
        auto* object = Engine::SceneObject::Create("AudioSourceProxy");
        object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        object->DontDestroyOnLoad();
        object->AddComponent<Engine::AudioSource>();
        voice = object->AddComponent<AudioSourceProxy>();
        sources.emplace_back(voice);
    }
    // Overwriting the ID cuts the link to the voice's former sound: a lookup by the old ID no
    // longer finds this voice.
    voice->ID = id;
    voice->Owner().Transform().SetPosition(position);
    auto& source = voice->Source();
    source.SetClip(soundSettings.clip);
    source.SetOutputAudioMixerGroup(SoundsManager::Instance().GetAudioMixerGroup(soundSettings.output));
    source.SetLoop(soundSettings.loop);
    source.SetPriority(soundSettings.priority);
    source.SetPitch(soundSettings.pitchRange.Random());
    source.SetPanStereo(soundSettings.panStereo);
    source.SetSpatialBlend(soundSettings.spatialBlend);
    voice->Play(soundSettings.volumeRange.Random(), fadeInDuration);
    return voice;
}

void AudioSourceProxy::Play(float targetedVolume, float fadeInDuration) {
    // A fade left from an earlier play would otherwise go on changing the volume set below.
    StopFade();
    auto& source = Source();
    if (fadeInDuration > 0.0F) {
        // The volume drops to zero before the source starts, so nothing is heard at the old level
        // before the fade takes over.
        source.SetVolume(0.0F);
        source.Play();
        FadeTo(targetedVolume, fadeInDuration);
    } else {
        source.SetVolume(targetedVolume);
        source.Play();
    }
}

} // namespace Quorvanel::Common
