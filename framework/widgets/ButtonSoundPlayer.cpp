/*
 * Subscribes to the button on the same object and plays a sound at each click. The default sound
 * sits in one static slot shared by all players and is loaded when a click first needs it, while
 * an override belongs to a single player.
 */
#include "framework/widgets/ButtonSoundPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "framework/tools/ResourcesTools.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

namespace {

std::shared_ptr<const Sound>& ButtonDefault() {
    static std::shared_ptr<const Sound> sound;
    return sound;
}

// The slot is filled only after a successful load, so an exception leaves it empty and the next
// call tries again.
std::shared_ptr<const Sound> LoadOnce(std::shared_ptr<const Sound>& slot, const char* path) {
    if (!slot) {
        slot = ResourcesTools::GetSOInstanceOrThrow<Sound>(path);
    }
    return slot;
}

void WarnBackToDefault(const char* path) {
    Log::Warning(fmt::format("Settings null to {0} = back to {1}", "OverrideDefaultSound", path));
}

} // namespace

std::shared_ptr<const Sound> ButtonSoundPlayer::DefaultSound() {
    return LoadOnce(ButtonDefault(), DEFAULT_SOUND_PATH);
}

void ButtonSoundPlayer::ResetDefaultForTests() { ButtonDefault().reset(); }

void ButtonSoundPlayer::GiveToEveryBuiltButton() {
    // The finisher uses get-or-add, so a button that already has a player does not get a second
    // one and play twice.
    Engine::UIFactory::SetButtonFinisher(
        [](Engine::Button& button) { button.Owner().GetOrAddComponent<ButtonSoundPlayer>(); });
}

void ButtonSoundPlayer::SetOverrideDefaultSound(std::shared_ptr<const Sound> sound) {
    overrideDefaultSound = std::move(sound);
    if (!overrideDefaultSound) {
        WarnBackToDefault(DEFAULT_SOUND_PATH);
    }
}

void ButtonSoundPlayer::Start() {
    _button = GetComponent<Engine::Button>();
    if (_button == nullptr) {
        return;
    }
    _subscription = _button->OnClick().Subscribe([this] {
        // Chosen at click time, so an override set or cleared after Start applies from the next
        // click.
        const auto sound = overrideDefaultSound ? overrideDefaultSound : DefaultSound();
        sound->Play();
    });
}

} // namespace Quorvanel::Common
