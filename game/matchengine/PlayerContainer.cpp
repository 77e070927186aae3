/*
 * Puts a side's user and score on screen and refreshes them on the side's turn-start and score
 * events. Setting a side drops the old subscriptions before adding new ones, so a container
 * follows one side at a time. ShowFinal drops them too and then works from plain values.
 */
#include "game/matchengine/PlayerContainer.h"

#include "game/matchengine/PlayerController.h"

#include <string>

namespace Quorvanel::Zolto {

void PlayerContainer::SetPlayerController(PlayerController* side) {
    RemoveListeners();
    if (side == nullptr)
        return;
    // Weak, because the side may be destroyed while the container still shows it; UpdateView then
    // leaves the last score in place.
    playerController_ = Engine::WeakRef<PlayerController>(side);
    subscriptions_.push_back(side->OnTurnStarted().Subscribe([this](IPlayerController&) { UpdateView(); }));
    subscriptions_.push_back(side->OnScoreUpdated().Subscribe([this](PlayerController&) { UpdateView(); }));
    eventsHooked_ = true;
    ShowScore(side->GetScore());
    SetUser(side->GetUser());
}

void PlayerContainer::ShowFinal(const User& user, int score) {
    RemoveListeners();
    ShowScore(score);
    SetUser(user);
}

void PlayerContainer::ShowScore(int score) {
    if (auto* label = scoreLabel.Get())
        label->SetText(std::to_string(score));
}

void PlayerContainer::UpdateView() {
    if (const PlayerController* side = playerController_.Get())
        ShowScore(side->GetScore());
    UserContainer::UpdateView();
}

void PlayerContainer::RemoveListeners() {
    subscriptions_.clear();
    playerController_ = {};
    eventsHooked_ = false;
}

void PlayerContainer::OnDestroy() { RemoveListeners(); }

} // namespace Quorvanel::Zolto
