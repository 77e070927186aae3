#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "framework/sounds/Sound.h"

#include <memory>

namespace Quorvanel::Common {

// Put on a button: every click plays the override sound, or the default click "Sounds/ButtonClick".
class ButtonSoundPlayer : public Engine::Component {
public:
    static constexpr const char* DEFAULT_SOUND_PATH = "Sounds/ButtonClick";
    // Loaded on first need; a missing asset throws, and is looked up again next time.
    static std::shared_ptr<const Sound> DefaultSound();
    static void ResetDefaultForTests();
    // From now on every button built by Engine::UIFactory::CreateButton (so every button of the
    // theme) carries a player of the default click.
    static void GiveToEveryBuiltButton();

    const std::shared_ptr<const Sound>& OverrideDefaultSound() const { return overrideDefaultSound; }
    void SetOverrideDefaultSound(std::shared_ptr<const Sound> sound);

    void Start() override;

    std::shared_ptr<const Sound> overrideDefaultSound;

private:
    Engine::Button* _button = nullptr;
    Engine::Subscription _subscription;
};

} // namespace Quorvanel::Common
