/*
 * Builds a fresh Look from the die, its locker and its side each frame and hands it to the face
 * graphic, which skips the rebuild when nothing changed. Nothing here is animated by the view
 * itself apart from the hover pulse, which comes from the clock. Taps travel the other way, to the
 * side's ToggleLock, and show up through the die's lock state on a later look.
 */
#include "game/matchengine/DieView.h"

#include "engine/core/Application.h"
#include "game/matchengine/DieLocker.h"
#include "game/matchengine/PlayerController.h"

#include <cctype>
#include <cmath>
#include <string>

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
    // TargetValue stays below 1 until a face has been chosen, and Value stands in until then.
    look.face = target->TargetValue() >= 1 ? target->TargetValue() : target->Value();
    look.scale = target->RelativeScale();
    // Whole turns make no difference to the drawing, so a spin of 800 degrees is drawn as 80.
    look.degrees = target->IsRolling() ? std::fmod(target->SpinDegrees(), 360.0f) : 0.0f;
    look.locked = target->IsLocked();
    const auto* locker = Owner().GetComponent<DieLocker>();
    // the tutorial's hint shows as the waiting outline's pulse
    if (target->IsHovering() || (locker != nullptr && locker->CurrentState() == DiceButtonState::Hint)) {
        const double time = Engine::Application::Instance().UnscaledTime();
        look.hover = static_cast<float>(0.5 + 0.5 * std::sin(time * 4.0));
    }
    // A skin put on the graphic wins over the side's; with neither, the look keeps its white face
    // and black pips.
    if (const DieFaceGraphic* graphic = face.Get(); graphic != nullptr && graphic->GetSkin()) {
        look.faceColor = graphic->GetSkin()->faceColor;
        look.pipColor = graphic->GetSkin()->pipColor;
    } else if (const PlayerController* controller = side.Get();
               controller != nullptr && controller->DiceSkin()) {
        look.faceColor = controller->DiceSkin()->faceColor;
        look.pipColor = controller->DiceSkin()->pipColor;
    }
    // Must come last, because it fades the colours and uses up the hover pulse set above.
    if (IsWaitingForFirstThrow())
        ShowAtRest(look);
    return look;
}

bool DieView::IsWaitingForFirstThrow() const {
    const DeterministicDie* target = die.Get();
    const PlayerController* controller = side.Get();
    return target != nullptr && controller != nullptr && controller->IsLocalPlayer() &&
           !target->IsRolling() && target->RelativeScale() <= 0.01f;
}

void DieView::ShowAtRest(DieFaceGraphic::Look& look) const {
    // faces 1 to 5 along the row, by the die's place in it
    const std::string& name = Owner().Name();
    // Uses the last digit of the object's name: a name ending in 3 gives face 4, one ending in 5
    // wraps round to face 1, and one without a digit gives face 5.
    const int place =
        name.empty() || !std::isdigit(static_cast<unsigned char>(name.back())) ? 4 : name.back() - '0';
    look.face = place % 5 + 1;
    look.scale = 1.0f;
    look.locked = false;
    // the waiting animation's pulse shows as a brighter face
    const float alpha = look.hover >= 0.0f ? 0.4f + 0.25f * look.hover : 0.45f;
    look.faceColor.a *= alpha;
    look.pipColor.a *= alpha;
    look.hover = -1.0f;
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
    // Skips the look altogether while hidden; the first frame that finds the die rolling brings
    // the graphic back.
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
