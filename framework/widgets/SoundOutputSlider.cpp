/*
 * Ties a slider to the volume of one output: Start shows the current volume, then hands each
 * change to the sounds manager.
 */
#include "framework/widgets/SoundOutputSlider.h"

#include "engine/scene/SceneObject.h"
#include "framework/sounds/SoundsManager.h"

namespace Quorvanel::Common {

void SoundOutputSlider::Start() {
    _slider = GetComponent<Engine::Slider>();
    if (_slider == nullptr) {
        return;
    }
    auto& manager = SoundsManager::Instance();
    // The limits go in before the value, so the volume is shown on its final range.
    _slider->SetMinValue(SoundsManager::MIN_VOLUME);
    _slider->SetMaxValue(SoundsManager::MAX_VOLUME);
    // Set before subscribing, so the start sends no change.
    _slider->SetValueWithoutNotify(manager.GetVolume(_soundOutput));
    _subscription = _slider->OnValueChanged().Subscribe(
        [this](float value) { SoundsManager::Instance().SetVolume(_soundOutput, value); });
}

} // namespace Quorvanel::Common
