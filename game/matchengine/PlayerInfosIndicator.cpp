/*
 * Shows one side's avatar, name and score, and counts the score up after a save. The side's events
 * lead to UpdateView, which redraws everything from the controller but leaves the score label
 * alone while it is frozen. FreezeScore pins the label, AnimateToScore runs from the pinned number
 * to the side's score, and the end of that tween lifts the freeze. The shown number lives in the
 * label's text, which is where the next count-up starts.
 */
#include "game/matchengine/PlayerInfosIndicator.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizedText.h"
#include "framework/sounds/Sound.h"
#include "game/app/LocalUserName.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/AvatarPicture.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quorvanel::Zolto {

// With the default ranges a gain of 25 gives a share of 24 / 49, so about 0.59 s. The lower end of
// scoreRange must stay below the upper one, or the division is by zero.
float PlayerInfosIndicator::ScoreToDuration(int gain, glm::vec2 scoreRange, glm::vec2 durationRange) {
    const float clamped = std::clamp(static_cast<float>(gain), scoreRange.x, scoreRange.y);
    const float share = (clamped - scoreRange.x) / (scoreRange.y - scoreRange.x);
    return durationRange.x + share * (durationRange.y - durationRange.x);
}

void PlayerInfosIndicator::Start() {
    if (PlayerController* side = playerController.Get()) {
        subscriptions_.push_back(
            side->OnTurnStarted().Subscribe([this](IPlayerController&) { UpdateView(); }));
        subscriptions_.push_back(
            side->OnScoreUpdated().Subscribe([this](PlayerController&) { UpdateView(); }));
        subscriptions_.push_back(
            side->OnInitialized().Subscribe([this](PlayerController&) { UpdateView(); }));
    }
    UpdateView();
}

void PlayerInfosIndicator::OnDestroy() {
    // The handlers capture this, so neither they nor the tween may outlast the component.
    if (scoreSeq_)
        scoreSeq_->Kill();
    scoreSeq_.reset();
    subscriptions_.clear();
}

void PlayerInfosIndicator::UpdateView() {
    const PlayerController* side = playerController.Get();
    if (side == nullptr)
        return;
    if (!isScoreFrozen_)
        SetShownScore(side->GetScore());
    const User user = side->GetUser();
    if (auto* text = nameText.Get()) {
        const std::string name = user.displayName.value_or("");
        if (side->IsLocalPlayer())
            LocalUserName::Show(text, name);
        else
            text->SetText(name);
    }
    ShowAvatar(user, avatarImage, initialText);
}

void PlayerInfosIndicator::FreezeScore(int score) {
    SetShownScore(score);
    isScoreFrozen_ = true;
}

void PlayerInfosIndicator::AnimateToScore() {
    const PlayerController* side = playerController.Get();
    if (side == nullptr)
        return;
    const int target = side->GetScore();
    // Starting from the label rather than a stored score lets a count-up that interrupts another
    // go on from the number on screen.
    const int from = ShownScore();
    const float duration = ScoreToDuration(std::abs(target - from), scoreRange, durationRange);
    if (scoreSeq_)
        scoreSeq_->Kill();
    if (side->IsLocalPlayer()) {
        try {
            if (const Common::Sound* sound = SoundsList::Instance().SNDScore())
                sound->Play();
        } catch (...) {
            // a missing sound never stops the count-up
        }
    }
    // The tween's callbacks share this float and hold the indicator weakly, so they don't depend
    // on the component's lifetime.
    auto shown = std::make_shared<float>(static_cast<float>(from));
    Engine::WeakRef<PlayerInfosIndicator> alive(this);
    scoreSeq_ = Engine::Tweens::To<float>([shown] { return *shown; },
                                          [alive, shown](const float& value) {
                                              *shown = value;
                                              if (auto* self = alive.Get())
                                                  self->SetShownScore(static_cast<int>(std::lround(value)));
                                          },
                                          static_cast<float>(target), duration);
    scoreSeq_->SetEase(Engine::Ease::OutQuint);
    scoreSeq_->SetLink([alive] { return static_cast<bool>(alive); });
    scoreSeq_->OnComplete([alive] {
        if (auto* self = alive.Get()) {
            // The flag must fall before UpdateView, which would otherwise skip the score. The
            // redraw reads the side again, so it also picks up a score that changed during the
            // count-up.
            self->isScoreFrozen_ = false;
            self->UpdateView();
        }
        // Outside the check above, so whoever awaits the flight is released even if the indicator
        // is gone.
        Engine::TaskCompletionSource<bool> flight;
        if (GameScreenUtils::TryGetAnimationTaskCompletionSource(flight))
            flight.TrySetResult(true);
    });
}

glm::vec2 PlayerInfosIndicator::GetScorePosition() const {
    const Engine::Text* text = scoreLabel.Get();
    if (text == nullptr)
        return {0, 0};
    auto* rect = text->Owner().GetComponent<Engine::RectTransform>();
    return rect->TransformPoint(rect->Rect().center());
}

void PlayerInfosIndicator::SetShownScore(int score) {
    if (auto* text = scoreLabel.Get())
        text->SetText(std::to_string(score));
}

int PlayerInfosIndicator::ShownScore() const {
    const Engine::Text* text = scoreLabel.Get();
    if (text == nullptr || text->GetText().empty())
        return 0;
    // std::stoi throws on text that is no number or is too large; both count as 0.
    try {
        return std::stoi(text->GetText());
    } catch (...) {
        return 0;
    }
}

} // namespace Quorvanel::Zolto
