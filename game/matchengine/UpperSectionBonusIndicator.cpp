/*
 * Shows how close a side is to the upper-section bonus, as a filling circle and a score label.
 * Init sets the first state once the game controller is ready; after that CheckAndPlayAnimation
 * reacts to a saved box, plays the road animation if it can and ends in ShowProgress. That either
 * fills the circle further or, at the threshold, validates the bonus with a sound. Validation is
 * final: later calls on this path return early.
 */
#include "game/matchengine/UpperSectionBonusIndicator.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UITweens.h"
#include "framework/tools/Log.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/MatchLayout.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/UpperSectionBonusRoad.h"
#include "game/rules/CombinationUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

void UpperSectionBonusIndicator::Start() {
    ShowLabel();
    if (GameController* controller = gameController.Get()) {
        // The label is shown at once, but the circle waits for the controller. The weak reference
        // covers an indicator destroyed before that moment.
        controller->CallIfWhenInitialized([alive = Engine::WeakRef<UpperSectionBonusIndicator>(this)] {
            if (auto* self = alive.Get())
                self->Init();
        });
    }
}

float UpperSectionBonusIndicator::GetUpperSectionBonusRatio() const {
    const PlayerController* side = playerController.Get();
    if (side == nullptr)
        return 0;
    // Both values are cast because an integer division would stay at 0 until the threshold is
    // reached. Half the threshold gives 0.5, and the result can exceed 1.
    return static_cast<float>(side->GetUpperSectionScore()) /
           static_cast<float>(CombinationUtils::UPPER_SECTION_BONUS_THRESHOLD);
}

void UpperSectionBonusIndicator::Init() {
    const float ratio = GetUpperSectionBonusRatio();
    // A bonus already earned at this point goes straight to its final look, without the sound that
    // ShowProgress plays.
    if (ratio >= 1)
        Validate("ValidateAndSkipAnim");
    else
        FillCircle(ratio);
}

void UpperSectionBonusIndicator::FillCircle(float ratio) {
    // Keeps the ratio being moved to, not what the circle shows at this moment, so
    // CheckAndPlayAnimation can compare against it while the tween still runs.
    targetFill_ = ratio;
    if (auto* circle = circleFillImage.Get())
        Engine::UITweens::FillAmount(*circle, std::min(1.0f, ratio), CIRCLE_SECONDS);
    ShowLabel();
    if (auto* label = bonusLabel.Get())
        Engine::UITweens::PunchScale(label->Owner(), {punchForce, punchForce, 0}, fillDuration, 1, 0);
}

void UpperSectionBonusIndicator::CheckAndPlayAnimation(DiceCombinationType box,
                                                       const Engine::RectTransform* boxRow) {
    const auto& upper = CombinationUtils::UPPER_SECTION_COMBINATIONS;
    // Boxes outside the upper section do not count towards the bonus.
    if (validated_ || std::find(upper.begin(), upper.end(), box) == upper.end())
        return;
    const float ratio = GetUpperSectionBonusRatio();
    // The box added nothing to the upper score, so there is nothing to animate. A small tolerance
    // is used because the values are floats.
    if (std::fabs(targetFill_ - ratio) < 1e-6f)
        return;
    UpperSectionBonusRoad* road = bonusRoad.Get();
    // Without a road, or a row to start it from, the progress is shown directly.
    if (road == nullptr || boxRow == nullptr) {
        ShowProgress(ratio);
        return;
    }
    road->PlayFillAnimation(*boxRow, [alive = Engine::WeakRef<UpperSectionBonusIndicator>(this)] {
        // The ratio is computed again when the road animation ends, since the score may have
        // changed while it played.
        if (auto* self = alive.Get())
            self->ShowProgress(self->GetUpperSectionBonusRatio());
    });
}

void UpperSectionBonusIndicator::ShowProgress(float ratio) {
    // Checked again here because the bonus may have been validated while a road animation was
    // under way.
    if (validated_)
        return;
    if (ratio < 1) {
        FillCircle(ratio);
        return;
    }
    // Validate changes only the label's colour, so the final score has to be written first.
    ShowLabel();
    Validate("ValidateBonus");
    PlaySound();
}

void UpperSectionBonusIndicator::PlaySound() {
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDScore35bonus())
            sound->Play();
    } catch (const std::exception& failure) {
        // A failing sound is only logged; the bonus is already displayed by then.
        Common::Log::Exception(failure);
    }
}

void UpperSectionBonusIndicator::ShowLabel() {
    const PlayerController* side = playerController.Get();
    if (auto* label = bonusLabel.Get(); label != nullptr && side != nullptr)
        label->SetText(fmt::format("{0}/{1}", side->GetUpperSectionScore(),
                                   CombinationUtils::UPPER_SECTION_BONUS_THRESHOLD));
}

void UpperSectionBonusIndicator::Validate(const std::string& trigger) {
    validated_ = true;
    // Fill and colour are set directly rather than tweened, so both callers end with the same full
    // circle.
    targetFill_ = 1;
    lastTrigger_ = trigger;
    if (auto* circle = circleFillImage.Get()) {
        circle->SetFillAmount(1);
        circle->color = MatchLayout::Player;
    }
    if (auto* label = bonusLabel.Get())
        label->color = MatchLayout::Player;
}

} // namespace Quorvanel::Zolto
