/*
 * Pulses the highlight image from Update for as long as a completion source exists, which also
 * serves as the running flag. The natural end, a reset and a restart all go through Complete.
 */
#include "game/tournament/screens/TournamentTabAnimations.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Quorvanel::Zolto {

void TournamentTabAnimations::SetGlow(float alpha) {
    if (auto* image = highlight.Get()) {
        image->color.a = alpha;
        image->Owner().SetActive(alpha > 0);
    }
}

void TournamentTabAnimations::Complete() {
    if (!completion_)
        return;
    // The member is cleared before the result is set, so a resumed caller may start a new
    // highlight without losing it.
    Engine::TaskCompletionSource<void> completion = *completion_;
    completion_.reset();
    completion.TrySetResult();
}

void TournamentTabAnimations::ResetState() {
    SetGlow(0);
    Complete();
}

Engine::Task<void> TournamentTabAnimations::PlayHighlightAnimation() {
    Complete();
    elapsed_ = 0;
    completion_.emplace();
    SetGlow(0);
    return completion_->Task();
}

void TournamentTabAnimations::Update() {
    if (!completion_)
        return;
    // At 0.3 s the sine peaks at 1, at 0.6 s it is back to 0.
    elapsed_ += Engine::Application::Instance().DeltaTime();
    if (elapsed_ >= HIGHLIGHT_SECONDS) {
        ResetState();
        return;
    }
    // two pulses
    SetGlow(static_cast<float>(std::abs(std::sin(elapsed_ / HIGHLIGHT_SECONDS * 6.2831853))));
}

} // namespace Quorvanel::Zolto
