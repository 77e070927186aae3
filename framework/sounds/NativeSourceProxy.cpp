/*
 * Plays low-latency sounds on a fixed set of voices, one for each native source index.
 * CreateInstance builds the set when it is empty, takes the voice whose last start is oldest, even
 * if it is still playing, copies the settings into its fields and calls Play. Volumes are kept
 * unscaled in the voice and multiplied by the output's ratio on their way to the player.
 */
#include "framework/sounds/NativeSourceProxy.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/sounds/SoundsManager.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

namespace {
// Stands for silence where a volume of exactly zero is not wanted: fades start from it and end at
// it.
constexpr float SMALLEST_POSITIVE = std::numeric_limits<float>::denorm_min();
}

std::vector<Engine::WeakRef<NativeSourceProxy>>& NativeSourceProxy::Sources() {
    static std::vector<Engine::WeakRef<NativeSourceProxy>> sources;
    return sources;
}

NativeSourceProxy* NativeSourceProxy::CreateInstance(const std::string& id,
                                                     const SoundSettings& soundSettings,
                                                     const Engine::NativeAudioPointer& pointer,
                                                     float fadeInDuration) {
    auto& sources = Sources();
    // A torn-down scene (tests) takes its voices with it; they are made again.
    if (std::any_of(sources.begin(), sources.end(), [](const auto& voice) { return !voice; })) {
        // The whole list goes, not just the dead entries, because position i in it must match
        // native source i when the loop below rebuilds it.
        sources.clear();
    }
    if (sources.empty()) {
        for (int i = 0; i < Engine::NativeAudio::GetNativeSourceCount(); ++i) {
            auto* object = Engine::SceneObject::Create("NativeSourceProxy");
            object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
            object->DontDestroyOnLoad();
            auto* voice = object->AddComponent<NativeSourceProxy>();
            voice->_nativeSource = i;
            sources.emplace_back(voice);
        }
    }
    // Taking the front needs at least one voice, so the native source count must be above zero
    // here.
    NativeSourceProxy* voice = sources.front().Get();
    for (const auto& candidate : sources) {
        // With last starts of 5, 2 and 9 seconds the second voice is taken. Voices that never
        // started hold the lowest float and so go first, and a tie goes to the earlier voice.
        if (candidate->_lastPlayTime < voice->_lastPlayTime) {
            voice = candidate.Get();
        }
    }
    // The former sound is ended before its ID, clip and pointer are replaced.
    voice->Release();
    voice->ID = id;
    voice->_audioClip = soundSettings.clip;
    voice->_nativePointer = pointer;
    // Play reads the pointer, output, loop flag and pan from these fields, so they must be set
    // before it is called.
    voice->_output = soundSettings.output;
    voice->_loop = soundSettings.loop;
    voice->SetPanStereo(soundSettings.panStereo);
    if (soundSettings.spatialBlend != 0.0F) {
        Log::Warning(
            "Native audio does not handle spatialization. Action: implement fake spatialization with pan "
            "and volume for sound " +
            id);
    }
    if (soundSettings.pitchRange.start != 1.0F || soundSettings.pitchRange.end != 1.0F) {
        Log::Warning("Native audio does not handle pitch. Action: set pitch range to 1, 1 for sound " + id);
    }
    voice->Play(soundSettings.volumeRange.Random(), fadeInDuration);
    return voice;
}

float NativeSourceProxy::OutputRatio() const { return SoundsManager::Instance().GetRatioVolume(_output); }

void NativeSourceProxy::SetVolume(float volume) {
    // The unscaled value is kept so that Volume() returns what was set: 0.8 at an output ratio of
    // 0.5 sends 0.4 but still reads as 0.8.
    _volume = volume;
    Engine::NativeAudio::SetVolume(_nativeSource, OutputRatio() * volume);
}

void NativeSourceProxy::SetPitch(float pitch) {
    _pitch = pitch;
    Log::Warning(
        "Native audio does not handle pitch. Action: use another kind of sound or an engine audio source "
        "to change the pitch");
}

void NativeSourceProxy::SetPanStereo(float pan) {
    _panStereo = pan;
    Engine::NativeAudio::SetPan(_nativeSource, pan);
}

bool NativeSourceProxy::IsPlaying() const {
    if (_nativeSource < 0 || _nativePointer.id == 0) {
        return false;
    }
    // A stopped or finished source reads as silent even though its time is within the clip.
    return Engine::NativeAudio::IsPlaying(_nativeSource) &&
           Engine::NativeAudio::GetPlaybackTime(_nativeSource) <= _nativePointer.length;
}

void NativeSourceProxy::Play(float targetedVolume, float fadeInDuration) {
    StopFade();
    const float ratio = OutputRatio();
    _volume = targetedVolume;
    // With a muted output or a zero volume nothing is started. The last play time stays as it was,
    // so the voice remains an early choice for the next sound.
    if (ratio * targetedVolume == 0.0F) {
        return;
    }
    Engine::NativePlayOptions options;
    options.volume = fadeInDuration == 0.0F ? ratio * targetedVolume : SMALLEST_POSITIVE;
    options.pan = _panStereo;
    options.loop = _loop;
    Engine::NativeAudio::Play(_nativePointer, _nativeSource, options);
    _lastPlayTime = static_cast<float>(Engine::Application::Instance().Time());
    if (fadeInDuration != 0.0F) {
        // Volume() now agrees with the level just sent to the player, so the fade rises from near
        // silence rather than from the target.
        _volume = SMALLEST_POSITIVE;
        FadeTo(targetedVolume, fadeInDuration);
    }
}

void NativeSourceProxy::Stop(float fadeOutDuration) {
    if (fadeOutDuration > 0.0F) {
        // The voice is released when the fade completes, so it goes on sounding until then.
        FadeTo(SMALLEST_POSITIVE, fadeOutDuration, [this] { Release(); });
    } else {
        Release();
    }
}

} // namespace Quorvanel::Common
