/*
 * Plays a sound when a toggle changes. The default sound is loaded on first need and shared by all
 * instances, while an override belongs to one instance.
 */
#include "framework/widgets/ToggleSoundPlayer.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "framework/tools/ResourcesTools.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

namespace {

std::shared_ptr<const Sound>& ToggleDefault() {
    static std::shared_ptr<const Sound> sound;
    return sound;
}

} // namespace

std::shared_ptr<const Sound> ToggleSoundPlayer::DefaultSound() {
    auto& slot = ToggleDefault();
    // If the load throws, the slot stays empty and the next call tries again.
    if (!slot) {
        slot = ResourcesTools::GetSOInstanceOrThrow<Sound>(DEFAULT_SOUND_PATH);
    }
    return slot;
}
void ToggleSoundPlayer::ResetDefaultForTests() { ToggleDefault().reset(); }

void ToggleSoundPlayer::SetOverrideDefaultSound(std::shared_ptr<const Sound> sound) {
    overrideDefaultSound = std::move(sound);
    if (!overrideDefaultSound) {
        Log::Warning(
            fmt::format("Settings null to {0} = back to {1}", "OverrideDefaultSound", DEFAULT_SOUND_PATH));
    }
}

void ToggleSoundPlayer::Start() {
    _toggle = GetComponent<Engine::Toggle>();
    if (_toggle == nullptr) {
        return;
    }
    _subscription = _toggle->OnValueChanged().Subscribe([this](bool isOn) {
        if (!isOn && !playSoundWhenToggleOff) {
            return;
        }
        // Chosen at each change, so an override set after Start counts from the next one. The
        // local copy keeps the sound alive while Play runs, even if the override is replaced.
        const auto sound = overrideDefaultSound ? overrideDefaultSound : DefaultSound();
        sound->Play();
    });
}

} // namespace Quorvanel::Common
