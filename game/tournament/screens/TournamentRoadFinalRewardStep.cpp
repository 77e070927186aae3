/*
 * Drives the trophy and its particles for the last reward step. A win can arrive as a plain redraw
 * or as the animation task, and both routes switch the particles on and end in StartRewardShining,
 * which sets the flag and the gold colour together.
 */
#include "game/tournament/screens/TournamentRoadFinalRewardStep.h"

#include "engine/scene/SceneObject.h"
#include "game/tournament/screens/TournamentUiKit.h"

namespace Quorvanel::Zolto {

void TournamentRoadFinalRewardStep::UpdateState(RoundState state) {
    switch (state) {
        case RoundState::Unavailable:
        case RoundState::Current:
        case RoundState::Failed:
            // A redraw after a win also takes this path, so the flag, the particles and the tint
            // must all be undone here.
            shining_ = false;
            if (auto* object = particlesContainer.Get())
                object->SetActive(false);
            if (auto* image = trophy.Get())
                image->color = Engine::Color(0.75f, 0.62f, 0.30f, 1.0f);
            break;
        case RoundState::SuccessfullyCompleted:
            if (auto* object = particlesContainer.Get())
                object->SetActive(true);
            StartRewardShining();
            break;
        default:
            break;
    }
}

void TournamentRoadFinalRewardStep::StartRewardShining() {
    shining_ = true;
    if (auto* image = trophy.Get())
        image->color = TournamentUiKit::Gold();
}

Engine::Task<void> TournamentRoadFinalRewardStep::PlayBecomeSuccessFullyCompletedAnim(
    Engine::CancellationToken) {
    if (auto* object = particlesContainer.Get())
        object->SetActive(true);
    StartRewardShining();
    // Nothing is awaited, so the won look is complete when the task ends.
    co_return;
}

} // namespace Quorvanel::Zolto
