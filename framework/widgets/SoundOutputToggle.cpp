/*
 * Ties a toggle to one output: it starts from the current volume, and each change is tracked,
 * applied and perhaps heard.
 */
#include "framework/widgets/SoundOutputToggle.h"

#include "engine/scene/SceneObject.h"
#include "framework/sounds/SoundsAnalytics.h"
#include "framework/sounds/SoundsManager.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

void SoundOutputToggle::Start() {
    _toggle = GetComponent<Engine::Toggle>();
    if (_toggle == nullptr) {
        return;
    }
    // Any ratio but 0 shows as on, so an output at 0.3 starts on.
    _toggle->SetIsOnWithoutNotify(SoundsManager::Instance().GetRatioVolume(_soundOutput) != 0.0F);
    _subscription = _toggle->OnValueChanged().Subscribe([this](bool isOn) { OnValueChanged(isOn); });
}

void SoundOutputToggle::OnValueChanged(bool isOn) {
    SoundsAnalytics::TrackUIInteraction(fmt::format("toggle{0}", ToString(_soundOutput)));
    SoundsManager::Instance().SetRatioVolume(_soundOutput, isOn ? 1.0F : 0.0F);
    // Played after the volume is raised, so it isn't muted when it uses this same output.
    if (isOn && soundToPlayOnActivate) {
        soundToPlayOnActivate->Play();
    }
}

} // namespace Quorvanel::Common
