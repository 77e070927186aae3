/*
 * Pushes a challenge's state to its icon and background when the component is enabled.
 */
#include "framework/challenges/ChallengeStateView.h"

namespace Quorvanel::Common {

void ChallengeStateView::SetState(ChallengeState state) {
    state_ = state;
    UpdateViewOnNextFrame();
}

void ChallengeStateView::SetIsCurrent(bool isCurrent) {
    isCurrent_ = isCurrent;
    UpdateViewOnNextFrame();
}

void ChallengeStateView::Update() {
    if (auto* icon = StateIcon.Get(); icon && challengeStateSpriteStyliser)
        challengeStateSpriteStyliser->ApplyStyle(state_, *icon, isCurrent_);
    if (auto* fill = FillBackground.Get())
        fill->SetFillAmount(state_ == ChallengeState::Succeeded ? 1.0f : 0.0f);
    // Stops further updates until a setter enables the component again, so several changes before
    // an update cost one redraw.
    SetEnabled(false);
}

} // namespace Quorvanel::Common
