#include "game/matchengine/DieView.h"

#include "engine/core/Application.h"
#include "game/matchengine/DieLocker.h"
#include "game/matchengine/PlayerController.h"

#include <cmath>

namespace Quorvanel::Zolto {

void DieView::Start() {
    if (auto* tap = button.Get()) {
        clickSubscription_ = tap->OnClick().Subscribe([this] {
            PlayerController* controller = side.Get();
            DeterministicDie* target = die.Get();
            if (controller != nullptr && target != nullptr && controller->IsLocalPlayer())
                controller->ToggleLock(*target);
        });
    }
}

DieFaceGraphic::Look DieView::CurrentLook() const {
    DieFaceGraphic::Look look;
    const DeterministicDie* target = die.Get();
    if (target == nullptr)
        return look;
    look.face = target->TargetValue() >= 1 ? target->TargetValue() : target->Value();
    look.scale = target->RelativeScale();
    look.degrees = target->IsRolling() ? std::fmod(target->SpinDegrees(), 360.0f) : 0.0f;
    look.locked = target->IsLocked();
    const auto* locker = Owner().GetComponent<DieLocker>();
    // the tutorial's hint shows as the waiting outline's pulse
    if (target->IsHovering() || (locker != nullptr && locker->CurrentState() == DiceButtonState::Hint)) {
        const double time = Engine::Application::Instance().UnscaledTime();
        look.hover = static_cast<float>(0.5 + 0.5 * std::sin(time * 4.0));
    }
    if (const PlayerController* controller = side.Get(); controller != nullptr && controller->DiceSkin()) {
        look.faceColor = controller->DiceSkin()->faceColor;
        look.pipColor = controller->DiceSkin()->pipColor;
    }
    return look;
}

void DieView::HideUntilNextRoll() {
    hiddenUntilRoll_ = true;
    if (auto* graphic = face.Get())
        graphic->Owner().SetActive(false);
}

void DieView::LateUpdate() {
    auto* graphic = face.Get();
    if (graphic == nullptr)
        return;
    if (hiddenUntilRoll_) {
        const DeterministicDie* target = die.Get();
        if (target == nullptr || !target->IsRolling())
            return;
        hiddenUntilRoll_ = false;
        graphic->Owner().SetActive(true);
    }
    graphic->SetLook(CurrentLook());
}

} // namespace Quorvanel::Zolto
