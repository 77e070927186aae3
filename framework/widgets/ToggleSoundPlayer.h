#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"
#include "framework/sounds/Sound.h"

#include <memory>

namespace Quorvanel::Common {

// Put on a toggle: plays the override sound, or the default "Sounds/ToggleSwitch", when it changes
// (not when it turns off, unless playSoundWhenToggleOff).
class ToggleSoundPlayer : public Engine::Component {
public:
    static constexpr const char* DEFAULT_SOUND_PATH = "Sounds/ToggleSwitch";
    static std::shared_ptr<const Sound> DefaultSound();
    static void ResetDefaultForTests();

    const std::shared_ptr<const Sound>& OverrideDefaultSound() const { return overrideDefaultSound; }
    void SetOverrideDefaultSound(std::shared_ptr<const Sound> sound);

    void Start() override;

    std::shared_ptr<const Sound> overrideDefaultSound;
    bool playSoundWhenToggleOff = true;

private:
    Engine::Toggle* _toggle = nullptr;
    Engine::Subscription _subscription;
};

} // namespace Quorvanel::Common
