#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"
#include "framework/sounds/Sound.h"
#include "framework/sounds/SoundOutput.h"

#include <memory>

namespace Quorvanel::Common {

// Put on a toggle: on is 0 dB and off is -80 dB for one output; turning on can play a sound.
class SoundOutputToggle : public Engine::Component {
public:
    SoundOutput _soundOutput = SoundOutput::Master;
    std::shared_ptr<const Sound> soundToPlayOnActivate;
    SoundOutput GetSoundOutput() const { return _soundOutput; }

    void Start() override;

private:
    void OnValueChanged(bool isOn);

    Engine::Toggle* _toggle = nullptr;
    Engine::Subscription _subscription;
};

} // namespace Quorvanel::Common
