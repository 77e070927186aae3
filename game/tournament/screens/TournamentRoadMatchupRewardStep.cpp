/*
 * Draws a round's reward chest with its icon, background and info object, and remembers which
 * round state was drawn. A full update goes through UpdateView, which loads the rewards and then
 * hands over to UpdateState. A win can instead be played by the animation task, which sets the
 * same icon, background and info but lets the chest open over time. The widgets are weak
 * references tested before use, so a step lacking one of them still draws the rest.
 */
#include "game/tournament/screens/TournamentRoadMatchupRewardStep.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/tools/Log.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/RewardsContainerHandler.h"
#include "game/tournament/TournamentChestButtonHandler.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

void TournamentRoadMatchupRewardStep::UpdateView(RoundState state, TournamentRoundType type) {
    if (auto* handler = chestButtonHandler.Get()) {
        handler->AnalyticsID = fmt::format("tournamentChest{0}", ToString(type));
        if (auto* rewards = handler->Owner().GetComponentInChildren<RewardsContainerHandler>(true))
            rewards->SetRewards(TournamentManager::GetRewards(type));
    }
    // Runs even when there is no chest button, so the drawn state does not depend on the rewards
    // being found.
    UpdateState(state);
}

void TournamentRoadMatchupRewardStep::ShowIcon(bool success) {
    auto* icon = chestIconImage.Get();
    if (icon == nullptr)
        return;
    // Unavailable and Current switch this object off, so it has to be switched on again before the
    // tick or cross can be seen.
    icon->Owner().SetActive(true);
    icon->color = success ? TournamentUiKit::Success() : TournamentUiKit::Opponent();
    if (auto* mark = icon->Owner().GetComponentInChildren<Engine::Text>(true))
        mark->SetText(success ? "\u2713" : "\u2715");
}

void TournamentRoadMatchupRewardStep::UpdateState(RoundState state) {
    auto* chest = chestView.Get();
    auto* icon = chestIconImage.Get();
    auto* back = chestBackgroundImage.Get();
    switch (state) {
        case RoundState::Unavailable:
        case RoundState::Current:
            if (icon != nullptr)
                icon->Owner().SetActive(false);
            if (back != nullptr)
                back->color = TournamentUiKit::CardDark();
            if (auto* object = info.Get())
                object->SetActive(true);
            if (chest != nullptr)
                chest->SetState(ChestView::State::IdleClosed);
            break;
        case RoundState::SuccessfullyCompleted:
            ShowIcon(true);
            if (back != nullptr)
                back->color = Engine::Color(0.16f, 0.42f, 0.30f, 1.0f);
            if (auto* object = info.Get())
                object->SetActive(false);
            if (chest != nullptr)
                chest->SetState(ChestView::State::OpenedAndCollected);
            break;
        case RoundState::Failed:
            // The background is not recoloured for a loss; drawn after Current, it is still
            // CardDark.
            ShowIcon(false);
            if (auto* object = info.Get())
                object->SetActive(false);
            if (chest != nullptr)
                chest->SetState(ChestView::State::IdleClosed);
            break;
        default:
            Common::Log::Exception(Engine::Exception(fmt::format(
                "Case {0} not handled. Action: update code to handle this case", static_cast<int>(state))));
            // Returning before the assignment below keeps DrawnState at the last state that was
            // really drawn.
            return;
    }
    state_ = state;
}

void TournamentRoadMatchupRewardStep::StartRewardShining() {
    if (auto* chest = chestView.Get())
        chest->StartShining();
}

Engine::Task<void> TournamentRoadMatchupRewardStep::PlayBecomeSuccessFullyCompletedAnim(
    Engine::CancellationToken token) {
    ShowIcon(true);
    if (auto* back = chestBackgroundImage.Get())
        back->color = Engine::Color(0.16f, 0.42f, 0.30f, 1.0f);
    if (auto* object = info.Get())
        object->SetActive(false);
    // Stored before the await, so DrawnState already reports the win while the chest is opening,
    // or if the opening is cancelled.
    state_ = RoundState::SuccessfullyCompleted;
    if (auto* chest = chestView.Get())
        co_await chest->PlayOpeningAnim(token);
}

} // namespace Quorvanel::Zolto
