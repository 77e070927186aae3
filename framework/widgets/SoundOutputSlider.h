#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"
#include "framework/sounds/SoundOutput.h"

namespace Quorvanel::Common {

// Put on a slider: shows and sets the volume of one output in decibels (-80 to +20).
class SoundOutputSlider : public Engine::Component {
public:
    SoundOutput _soundOutput = SoundOutput::Master;
    SoundOutput GetSoundOutput() const { return _soundOutput; }

    void Start() override;

private:
    Engine::Slider* _slider = nullptr;
    Engine::Subscription _subscription;
};

} // namespace Quorvanel::Common
