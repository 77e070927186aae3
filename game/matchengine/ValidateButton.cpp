#include "game/matchengine/ValidateButton.h"

#include "game/matchengine/PlayerController.h"

namespace Quorvanel::Zolto {

void ValidateButton::Start() {
    if (auto* tap = button.Get()) {
        const auto click = tap->onClick.Subscribe([this] { OnClick(); });
        detach_.push_back([this, click] {
            if (auto* b = button.Get())
                b->onClick.Unsubscribe(click);
        });
    }
    if (PlayerController* side = playerController.Get()) {
        auto update = [this](PlayerController&) { UpdateView(); };
        const auto ended = side->OnTurnEnded.Subscribe(update);
        const auto visual = side->OnVisualTurnEnded.Subscribe(update);
        const auto score = side->OnScoreUpdated.Subscribe(update);
        const auto started = side->OnTurnStarted.Subscribe([this](IPlayerController&) { UpdateView(); });
        const auto rolled = side->OnRollsCompleted.Subscribe([this](IPlayerController&) { UpdateView(); });
        detach_.push_back([this, side, ended, visual, score, started, rolled] {
            if (!playerController)
                return;
            side->OnTurnEnded.Unsubscribe(ended);
            side->OnVisualTurnEnded.Unsubscribe(visual);
            side->OnScoreUpdated.Unsubscribe(score);
            side->OnTurnStarted.Unsubscribe(started);
            side->OnRollsCompleted.Unsubscribe(rolled);
        });
    }
    UpdateView();
}

void ValidateButton::OnDestroy() {
    for (auto& detach : detach_)
        detach();
    detach_.clear();
}

void ValidateButton::UpdateView() {
    const PlayerController* side = playerController.Get();
    CombinaisonScore saved;
    bool isLast = false;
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
    if (PlayerController* still = playerController.Get(); still != nullptr && still->CanSave())
        UpdateView();
}

} // namespace Quorvanel::Zolto
