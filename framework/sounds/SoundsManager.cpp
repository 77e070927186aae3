/*
 * Starts, finds and stops sounds, and keeps the volume of the mixer outputs. Play chooses a native
 * or an engine voice, records it in a list of weak references and returns an ID; Stop and the main
 * music find the voice again through that ID. Initialize loads the low-latency clips, restores
 * saved volumes and starts the music, in that order. Volumes go through SetVolume, which keeps the
 * mixer, the save data and analytics in step.
 */
#include "framework/sounds/SoundsManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/math/MathTools.h"
#include "framework/saves/SaveManager.h"
#include "framework/sounds/AudioSourceProxy.h"
#include "framework/sounds/NativeSourceProxy.h"
#include "framework/sounds/SoundsAnalytics.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace Quorvanel::Common {

SoundsManager* SoundsManager::_instance = nullptr;
// Links the two volume scales: ratio 0 is MIN_VOLUME and ratio 1 is NORMAL_VOLUME.
const Range SoundsManager::volumeRange{SoundsManager::MIN_VOLUME, SoundsManager::NORMAL_VOLUME};

namespace {

// A random GUID in its 36-character hyphenated lower-case form.
std::string NewPlayId() {
    auto& generator = MathTools::GeneralRandom();
    std::uniform_int_distribution<uint64_t> draw;
    // Fixes the version digit of the GUID: bits 12 to 15 are cleared and set to 4, so the third
    // group starts with 4.
    const uint64_t high = (draw(generator) & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    // Fixes the variant: the top two bits become binary 10, so the fourth group starts with 8, 9,
    // a or b. A drawn leading digit of f, for example, becomes b.
    const uint64_t low = (draw(generator) & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32U, (high >> 16U) & 0xFFFFU,
                       high & 0xFFFFU, low >> 48U, low & 0xFFFFFFFFFFFFULL);
}

std::string Lower(std::string text) {
    // The character goes in as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void SoundsManager::RegisterDefaultTemplate() {
    // A template already registered under this path is kept, so an app can supply its own before
    // the first call of Instance.
    if (Engine::Resources::HasTemplate(TEMPLATE_PATH)) {
        return;
    }
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* object = Engine::SceneObject::Create("SoundsManager", parent);
        object->DontDestroyOnLoad();
        auto* manager = object->AddComponent<SoundsManager>();
        auto& mixer = Engine::Audio::Mixer();
        manager->audioMixer = &mixer;
        for (const auto output : ALL_SOUND_OUTPUTS) {
            manager->audioMixerGroups.emplace_back(output, mixer.FindGroup(ToString(output)));
        }
        manager->firstMainMusic = Engine::Resources::Load<Sound>("Sounds/MainMusic");
        manager->mainMusicCrossFadeDuration = 1.0F;
        return object;
    });
}

SoundsManager& SoundsManager::Instance() {
    if (_instance == nullptr) {
        RegisterDefaultTemplate();
        auto* object = Engine::Resources::Instantiate(TEMPLATE_PATH);
        if (object == nullptr || object->GetComponent<SoundsManager>() == nullptr) {
            throw Engine::InvalidOperationException(
                "The template \"SoundsManager\" has no SoundsManager component. Action: add one to the "
                "template");
        }
        // Set here as well as in Awake, so the instance is known once the template has been
        // instantiated.
        _instance = object->GetComponent<SoundsManager>();
    }
    return *_instance;
}

SoundsManager::SoundsManager() {
    // Builds the keys up front, so GetVolumeKey finds these three outputs without its warning
    // path.
    for (const auto output : {SoundOutput::Master, SoundOutput::SFX, SoundOutput::Music}) {
        soundOutputToVolumeKey[output] = fmt::format(fmt::runtime(VOLUME_KEY_TEMPLATE), ToString(output));
    }
}

void SoundsManager::Awake() { _instance = this; }

void SoundsManager::OnDestroy() {
    // A manager that has already been replaced by a newer one must not clear the newer one's entry
    // when it is destroyed.
    if (_instance == this) {
        _instance = nullptr;
    }
}

Engine::Task<void> SoundsManager::Initialize() {
    // A second call is refused while the first is still running too. It returns at once and does
    // not wait for the first to finish.
    if (_initializationState != InitializationState::None) {
        Log::Warning(
            "Double initialization detected for SoundsManager. Action: check you Initialize calls to ensure "
            "you do that only once time on the SoundsManager");
        co_return;
    }
    _initializationState = InitializationState::IsInitializing;
    const auto sounds = Engine::Resources::LoadAll<Sound>("Sounds");
    if (Engine::NativeAudio::IsSupported()) {
        std::vector<SoundSettings> lowLatency;
        for (const auto& sound : sounds) {
            // Sounds without a clip are left out because LoadNativeClip dereferences it.
            if (sound->Settings().lowLatencyWithNativePlayer && sound->Settings().clip) {
                lowLatency.push_back(sound->Settings());
            }
        }
        // The native player is not initialized when no sound asks for it.
        if (!lowLatency.empty()) {
            Engine::NativeAudio::Initialize();
            std::vector<std::string> names;
            for (const auto& settings : lowLatency) {
                names.push_back(settings.ClipName());
            }
            Log::Info(fmt::format("NativeAudio initialized with {0} native sources for {1} sounds: {2}",
                                  Engine::NativeAudio::GetNativeSourceCount(), lowLatency.size(),
                                  fmt::join(names, ",")));
            std::vector<Engine::Task<void>> loads;
            for (const auto& settings : lowLatency) {
                loads.push_back(LoadNativeClip(settings));
            }
            // Waits for the whole batch, so the main music started below can already use a native
            // pointer. A clip that fails is logged and stays out of the map, and its sounds then
            // play on an engine source.
            co_await Engine::WhenAll(std::move(loads));
        }
    }
    // Runs from SFX through Music to Master, before the music starts, so that it begins at the
    // saved level. An output with no saved value gets 0. SetVolume also reports to analytics if
    // the saved value switches the output on or off compared with the mixer's current one.
    for (auto it = ALL_SOUND_OUTPUTS.rbegin(); it != ALL_SOUND_OUTPUTS.rend(); ++it) {
        SetVolume(*it, SaveManager::GetFloat(GetVolumeKey(*it), 0.0F));
    }
    if (firstMainMusic) {
        SetMainMusic(firstMainMusic->Settings());
    } else {
        // Without a configured first music, the first loaded sound whose output is Music is used,
        // and the warning appears when there was more than one to choose from.
        std::vector<const Sound*> music;
        for (const auto& sound : sounds) {
            if (sound->Settings().output == SoundOutput::Music) {
                music.push_back(sound.get());
            }
        }
        if (!music.empty()) {
            SetMainMusic(music.front()->Settings());
            if (music.size() >= 2) {
                Log::Warning(
                    "You do not define firstMainMusic on SoundsManager. Starting the first. Action: if you "
                    "want another one, specify it");
            }
        }
    }
    _initializationState = InitializationState::Initialized;
}

// The settings come by value because the coroutine may suspend in the polling loop, and its frame
// then holds its own copy.
Engine::Task<void> SoundsManager::LoadNativeClip(SoundSettings settings) {
    const auto clip = settings.clip;
    const std::string quoted = "\"" + clip->Name() + "\"";
    // Sounds can share a clip, and one native load serves them all.
    if (clipsToNativePointers.contains(clip)) {
        Log::Info(quoted + " Already loaded. Skipping it");
        co_return;
    }
    if (clip->LoadType() != Engine::AudioClipLoadType::DecompressOnLoad) {
        Log::Warning(
            fmt::format("Native audio cannot handle audioClip {0}. Action: you must set load type to {1} on "
                        "this audio clip settings",
                        quoted, Engine::to_string(Engine::AudioClipLoadType::DecompressOnLoad)));
        co_return;
    }
    if (clip->Ambisonic()) {
        Log::Warning("Native audio cannot handle audioClip " + quoted +
                     ". Action: disable ambisonic option on this audio clip settings");
        co_return;
    }
    // This is a warning alone; the clip is still loaded below.
    if (settings.output == SoundOutput::Music) {
        Log::Warning(
            "Native audio use uncompressed data. It could be very heavy to use it for music. Are you sure "
            "you need reactivity for " +
            quoted + "? Action: Check up SoundsManager settings");
    }
    if (clip->LoadInBackground()) {
        clip->LoadAudioData();
        // Checks the state at once and then about every 0.3 seconds, so data ready after 0.7
        // seconds is noticed at about 0.9. The loop ends on Loaded or Failed.
        while (true) {
            const auto state = clip->LoadState();
            if (state == Engine::AudioDataLoadState::Loaded) {
                break;
            }
            if (state == Engine::AudioDataLoadState::Failed) {
                Log::Warning("Failed to load audioclip " + quoted + ", skipping it");
                co_return;
            }
            co_await Engine::Delay(0.3, ApplicationPlayToken::Token());
        }
    }
    auto pointer = Engine::NativeAudio::Load(clip);
    // An id of 0 marks a pointer with nothing loaded, the same test NativeSourceProxy::IsPlaying
    // makes.
    if (pointer.id == 0) {
        Log::Warning("Failed to load audioclip " + quoted + ", skipping it");
        co_return;
    }
    clipsToNativePointers[clip] = pointer;
    // The clip's own data is released last, since the native load above has to read it first.
    // Later plays go through the stored pointer.
    clip->UnloadAudioData();
}

void SoundsManager::AddVoice(SourceProxy* voice) {
    // Voices are reused, so the same one arrives here many times. Dead entries are dropped first,
    // and a voice already listed is not added again, which keeps the list no longer than the
    // number of living voices.
    std::erase_if(sourcesProxyList, [](const auto& entry) { return !entry; });
    if (std::none_of(sourcesProxyList.begin(), sourcesProxyList.end(),
                     [voice](const auto& entry) { return entry.Get() == voice; })) {
        sourcesProxyList.emplace_back(voice);
    }
}

std::string SoundsManager::Play(const SoundSettings& soundSettings, const glm::vec3& position,
                                float fadeInDuration) {
    // The caller gets an empty ID for a refused sound, and Stop answers false to that.
    if (!soundSettings.clip) {
        Log::Exception(
            "Cannot play soundSettings without a clip. Action: Check that a clip exist inside the "
            "soundSettings");
        return {};
    }
    const std::string id = NewPlayId();
    // Compares the squared length, so the limit is a distance of 0.00001: an offset of 0.001 gives
    // 1e-6 and warns, one of 0.000001 gives 1e-12 and does not. The sound plays either way.
    if (soundSettings.spatialBlend == 0.0F && glm::dot(position, position) >= 1e-10F) {
        Log::Warning("SoundSettings with audioClip \"" + soundSettings.ClipName() +
                     "\" has spatialBlend set to 0 but you set a specific position. Action: Do not specify "
                     "position on "
                     "Play call OR turn spatialBlend toward 1 in SoundsManager settings");
    }
    SourceProxy* voice = nullptr;
    const auto native = clipsToNativePointers.find(soundSettings.clip);
    // Both the flag and a loaded native pointer are needed. A flagged sound whose native load
    // failed, or that is played before Initialize has loaded it, falls back to an engine source.
    // The native branch does not use the position.
    if (soundSettings.lowLatencyWithNativePlayer && native != clipsToNativePointers.end()) {
        voice = NativeSourceProxy::CreateInstance(id, soundSettings, native->second, fadeInDuration);
    } else {
        voice = AudioSourceProxy::CreateInstance(id, soundSettings, position, fadeInDuration);
    }
    AddVoice(voice);
    return id;
}

bool SoundsManager::TryGetSourceProxyByID(const std::string& id, SourceProxy*& sourceProxy) const {
    for (const auto& entry : sourcesProxyList) {
        // An ID stops matching once its voice has been given to another sound, so a late lookup
        // fails instead of reaching the wrong sound.
        if (entry && entry->ID == id) {
            sourceProxy = entry.Get();
            return true;
        }
    }
    sourceProxy = nullptr;
    return false;
}

bool SoundsManager::Stop(const std::string& id, float fadeOutDuration) {
    SourceProxy* voice = nullptr;
    // The empty ID is refused before the search, so it cannot match a voice whose own ID happens
    // to be empty.
    if (id.empty() || !TryGetSourceProxyByID(id, voice)) {
        return false;
    }
    voice->Stop(fadeOutDuration);
    // True means the voice was found, not that it was still audible.
    return true;
}

bool SoundsManager::IsPlaying(const std::shared_ptr<Engine::AudioClip>& clip) const {
    return std::any_of(sourcesProxyList.begin(), sourcesProxyList.end(), [&](const auto& entry) {
        // Clips are compared by pointer, so two separately created clips with the same content
        // count as different.
        return entry && entry->AudioClip() == clip && entry->IsPlaying();
    });
}

void SoundsManager::StopAll(const std::shared_ptr<Engine::AudioClip>& clip, float fadeOutDuration) {
    // Matches are gathered first and stopped afterwards, so a Stop that changes the voice list
    // cannot disturb the loop over it. The weak references are checked again because one Stop
    // might take another voice with it.
    std::vector<Engine::WeakRef<SourceProxy>> matches;
    for (const auto& entry : sourcesProxyList) {
        if (entry && entry->AudioClip() == clip && entry->IsPlaying()) {
            matches.push_back(entry);
        }
    }
    for (const auto& voice : matches) {
        if (voice) {
            voice->Stop(fadeOutDuration);
        }
    }
}

std::string SoundsManager::GetVolumeKey(SoundOutput output) {
    if (const auto it = soundOutputToVolumeKey.find(output); it != soundOutputToVolumeKey.end()) {
        return it->second;
    }
    Log::Warning(
        fmt::format("No volume key found for {0}. Action: Check that the key is defined in {1} class.",
                    ToString(output), "SoundsManager"));
    auto key = fmt::format(fmt::runtime(VOLUME_KEY_TEMPLATE), ToString(output));
    // Storing the key means the warning above appears once for an output, not on each call.
    soundOutputToVolumeKey[output] = key;
    return key;
}

void SoundsManager::ThrowMissingKey(const std::string& key) const {
    throw Engine::Exception(
        "key \"" + key +
        "\" not found on audioMixer. Action: open audioMixer defined on SoundsManager and define "
        "this key (expose params)");
}

float SoundsManager::GetVolume(SoundOutput output) {
    const auto key = GetVolumeKey(output);
    float volume = 0.0F;
    // A missing mixer is treated like a missing parameter: both throw, so no made-up volume is
    // returned.
    if (audioMixer == nullptr || !audioMixer->GetFloat(key, volume)) {
        ThrowMissingKey(key);
    }
    return volume;
}

// A volume halfway through the range gives 0.5. Native voices use this as their linear factor.
float SoundsManager::GetRatioVolume(SoundOutput output) { return volumeRange.InverseLerp(GetVolume(output)); }

void SoundsManager::SetVolume(SoundOutput output, float volume) {
    const auto key = GetVolumeKey(output);
    // Read before the change because the on and off tests below need the former value. It also
    // throws when there is no mixer, so the pointer can be used on the next step.
    const float oldVolume = GetVolume(output);
    if (!audioMixer->SetFloat(key, volume)) {
        ThrowMissingKey(key);
    }
    // Saved once the mixer has accepted the value, under the same key Initialize reads at the next
    // start.
    SaveManager::SetFloat(key, volume);
    // Only leaving or reaching MIN_VOLUME counts. Moving between two audible levels, or setting
    // the minimum twice, reports nothing.
    const bool turnedOn = volume > MIN_VOLUME && oldVolume == MIN_VOLUME;
    const bool turnedOff = volume == MIN_VOLUME && oldVolume > MIN_VOLUME;
    if (turnedOn || turnedOff) {
        SoundsAnalytics::SetGameSettingValue(Lower(ToString(output)), turnedOff ? "off" : "on");
    }
}

void SoundsManager::SetRatioVolume(SoundOutput output, float ratioVolume) {
    // Ratios outside the range are pulled in first: 1.4 sets NORMAL_VOLUME and -0.2 sets
    // MIN_VOLUME.
    SetVolume(output, volumeRange.Lerp(std::clamp(ratioVolume, 0.0F, 1.0F)));
}

void SoundsManager::SetMainMusic(const SoundSettings& soundsSettings) {
    const std::string quoted = "\"" + soundsSettings.ClipName() + "\"";
    if (!soundsSettings.loop) {
        Log::Warning("You set audioclip " + quoted +
                     " as main music but its SoundSettings does not loop. Action: If "
                     "that is not intended, check its settings in SoundsManager");
    }
    if (soundsSettings.spatialBlend != 0.0F) {
        Log::Warning("You set audioclip " + quoted +
                     " as main music but its spatialBlend is not set to 2D. Action: If "
                     "that is not intended, check its settings in SoundsManager");
    }
    float fadeIn = 0.0F;
    SourceProxy* previous = nullptr;
    // The new music fades in only if the former voice can still be found; otherwise it starts at
    // its full volume. When found, the old one fades out over the same duration, which makes the
    // cross-fade.
    if (!musicAudioSourceID.empty() && TryGetSourceProxyByID(musicAudioSourceID, previous)) {
        previous->Stop(mainMusicCrossFadeDuration);
        fadeIn = mainMusicCrossFadeDuration;
    }
    // If the play is refused for lack of a clip, the stored ID becomes empty and the next call
    // starts its music without a fade.
    musicAudioSourceID = Play(soundsSettings, glm::vec3(0.0F), fadeIn);
}

Engine::AudioMixerGroup* SoundsManager::GetAudioMixerGroup(SoundOutput soundType) const {
    // Searched from the back, so when an output is listed twice the later entry wins.
    for (auto it = audioMixerGroups.rbegin(); it != audioMixerGroups.rend(); ++it) {
        if (it->first == soundType) {
            return it->second;
        }
    }
    Log::Exception(fmt::format("No {0} found for {1}. Action: Open {2} and add an {3} with type {4}",
                               "AudioMixerGroup", ToString(soundType), "SoundsManager", "AudioMixerGroup",
                               ToString(soundType)));
    return nullptr;
}

} // namespace Quorvanel::Common
