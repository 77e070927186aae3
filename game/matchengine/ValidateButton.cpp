/*
 * Derives a scorecard row's look from the player's side and turns a touch into a saved box. Start
 * subscribes to the touch and to the side's turn, roll and score events, and each of those events
 * runs UpdateView, which works everything out afresh instead of tracking changes.
 */
#include "game/matchengine/ValidateButton.h"

#include "game/matchengine/PlayerController.h"

namespace Quorvanel::Zolto {

void ValidateButton::Start() {
    if (auto* tap = button.Get())
        subscriptions_.push_back(tap->OnClick().Subscribe([this] { OnClick(); }));
    if (PlayerController* side = playerController.Get()) {
        auto update = [this](PlayerController&) { UpdateView(); };
        subscriptions_.push_back(side->OnTurnEnded().Subscribe(update));
        subscriptions_.push_back(side->OnVisualTurnEnded().Subscribe(update));
        subscriptions_.push_back(side->OnScoreUpdated().Subscribe(update));
        subscriptions_.push_back(
            side->OnTurnStarted().Subscribe([this](IPlayerController&) { UpdateView(); }));
        subscriptions_.push_back(
            side->OnRollsCompleted().Subscribe([this](IPlayerController&) { UpdateView(); }));
    }
    UpdateView();
}

// The handlers hold a plain `this`, so they must not outlive the component.
void ValidateButton::OnDestroy() { subscriptions_.clear(); }

void ValidateButton::UpdateView() {
    const PlayerController* side = playerController.Get();
    CombinaisonScore saved;
    bool isLast = false;
    // Filled wins over open, and the empty look takes what remains, so exactly one of the three
    // states is on. Without a side, that is the empty one.
    const bool filled = side != nullptr && side->IsSaved(type, saved, isLast);
    const bool open = side != nullptr && !filled && side->CanSelect(type);
    if (auto* object = savedState.Get())
        object->SetActive(filled);
    if (auto* object = selectButton.Get())
        object->SetActive(open);
    if (auto* object = emptyState.Get())
        object->SetActive(!filled && !open);
    zoltoPicture_ = open && side->GetPotentialZoltoBonusForCombination(type) > 0;
    if (auto* picture = selectButtonForeground.Get())
        picture->color = zoltoPicture_ ? FG_ZOLTO : FG_NORMAL;
    if (auto* tap = button.Get())
        tap->SetInteractable(open);
}

void ValidateButton::OnClick() {
    PlayerController* side = playerController.Get();
    if (side == nullptr)
        return;
    side->SelectAndSaveCombination(type, -1);
    // The side is looked up again because saving can set off handlers that change or end it.
    if (PlayerController* still = playerController.Get(); still != nullptr && still->CanSave())
        UpdateView();
}

} // namespace Quorvanel::Zolto
