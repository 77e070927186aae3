/*
 * Draws one tournament player from last-seen values and plays the small changes of look and score
 * on top. UpdateView sets the user, the score, the checkboxes and the look in one pass; later
 * calls to SetScore and the transitions move the drawing on from there. The local player's
 * identity is read from the server's local user and redrawn when that user changes, while other
 * players are read from the tournament user given to SetUser.
 */
#include "game/tournament/screens/TournamentRoadUserView.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "game/app/LocalUserName.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <string>

namespace Quorvanel::Zolto {

// The old subscription goes first, so a view reused for an opponent no longer redraws on local
// user updates. The callback captures this, which is why OnDestroy drops the subscription too.
void TournamentRoadUserView::SetUser(const IReadOnlyTournamentUser* user) {
    user_ = user;
    localUserSubscription_.Reset();
    if (user_ != nullptr && user_->IsLocalUser()) {
        localUserSubscription_ =
            ZoltoServer::LocalUserUpdated().Subscribe([this](const Zolto::User&) { DrawIdentity(); });
    }
    DrawIdentity();
}

void TournamentRoadUserView::DrawIdentity() {
    // A user object alone is not enough to be known: with no name, no avatar id and no id, the
    // place is drawn like an empty one. Any one of the three makes the player known.
    const bool anonymous = user_ == nullptr || (!user_->DisplayName().has_value() &&
                                                !user_->AvatarID().has_value() && !user_->ID().has_value());
    if (auto* mark = unknownPlayerMark.Get())
        mark->SetActive(anonymous);
    if (anonymous) {
        if (auto* image = avatarImage.Get()) {
            image->sprite = nullptr;
            image->color = UiTheme::Midnight();
        }
        if (auto* text = displayNameText.Get())
            text->SetText("");
        return;
    }
    // Undoes the dark tint that an anonymous draw may have left on the same image.
    if (auto* image = avatarImage.Get())
        image->color = Engine::Color::White();
    Engine::SpritePtr avatar;
    std::string name;
    if (user_->IsLocalUser()) {
        const Zolto::User local = ZoltoServer::GetLocalUser();
        name = local.displayName.value_or("");
        avatar = UsersLoader::Instance().GetAvatar(local.avatarID.value_or(""));
    } else {
        name = user_->DisplayName().value_or("");
        avatar = user_->GetAvatar();
    }
    if (auto* image = avatarImage.Get(); image != nullptr && avatar)
        image->sprite = avatar;
    if (auto* text = displayNameText.Get(); text != nullptr && user_->IsLocalUser())
        LocalUserName::Show(text, name);
    else if (text != nullptr)
        text->SetText(name);
}

void TournamentRoadUserView::UpdateView(const IReadOnlyTournamentUser* user, int gameAmount,
                                        bool reverseProgressCheckBoxOrder, bool winnerIsScelled,
                                        bool isAhead) {
    SetUser(user);
    if (user == nullptr)
        return;
    SetScore(user->PreviousSeenScore());
    // The number of games seen is also the index of the next checkbox: with 2 games seen out of 3,
    // index 2 is the third box, the one reset below for an opponent or a settled matchup.
    const int seenGames = user->PreviousSeenPlayedGameAmount();
    if (auto* row = checkboxes.Get())
        row->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(
            gameAmount, seenGames, reverseProgressCheckBoxOrder);
    // Being ahead wins over a settled matchup, so the winner of a finished round keeps the Ahead
    // look and just the other player becomes Loser.
    SetLook(isAhead ? Look::Ahead : winnerIsScelled ? Look::Loser : Look::NoAhead);
    // only the local player of an open matchup shows a current game
    if (!user->IsLocalUser() || winnerIsScelled) {
        Common::ProgressCheckbox* next = nullptr;
        if (TryGetCheckboxAt(seenGames, next))
            next->SetState(Common::ProgressCheckbox::State::Unavailable);
    }
}

void TournamentRoadUserView::SetScore(int score) {
    if (auto* text = scoreText.Get())
        text->SetText(std::to_string(score));
}

bool TournamentRoadUserView::TryGetCheckboxAt(int index, Common::ProgressCheckbox*& checkbox) const {
    checkbox = nullptr;
    auto* row = checkboxes.Get();
    return row != nullptr && row->TryGetCheckboxAt(index, checkbox);
}

void TournamentRoadUserView::SetLook(Look look) {
    // Recorded before the null check, so CurrentLook stays right on a view that has no background.
    look_ = look;
    auto* image = background.Get();
    if (image == nullptr)
        return;
    switch (look) {
        case Look::Ahead:
            image->color = TournamentUiKit::Card();
            image->SetAlpha(1.0f);
            break;
        case Look::NoAhead:
            image->color = TournamentUiKit::CardDark();
            break;
        case Look::Loser:
            image->color = UiTheme::Night();
            break;
    }
}

// The look changes at once; the 0.3 second wait gives the caller time to show it. The wait hangs
// on this view's life, so it is cancelled if the view is destroyed.
Engine::Task<void> TournamentRoadUserView::PlayWinnerTransition(bool isWinner) {
    ++winnerTransitions_;
    SetLook(isWinner ? Look::Ahead : Look::NoAhead);
    co_await Engine::Delay(0.3, Common::AliveTokenProvider::Get(this));
}

void TournamentRoadUserView::PlayLoserTransition() { SetLook(Look::Loser); }

void TournamentRoadUserView::PlayScaleUpScoreAnim() {
    Engine::Text* text = scoreText.Get();
    if (text == nullptr) {
        Common::Log::Warning(
            "Not possible here. Action: user PlayScaleUpScore anim on TournamentUserView with score "
            "or serialize text on it");
        return;
    }
    // The animation outlives this call, so it holds the label weakly and looks it up again at each
    // step.
    Engine::WeakRef<Engine::Text> label(text);
    auto scale = [label](float value) {
        if (auto* t = label.Get())
            t->Owner().Transform().SetLocalScale({value, value, 1.0f});
    };
    // The lambda captures nothing and takes its inputs by value, so they live in the coroutine's
    // own frame after the temporary lambda is gone. The scale runs from 1.0 to 1.4, then back:
    // halfway through the second part it is 1.4 - 0.4 * 0.5 = 1.2. Destroying the label cancels it
    // quietly.
    [](auto apply, Engine::CancellationToken token) -> Engine::Task<void> {
        try {
            co_await TournamentTimeline::Ratio(0.15, token, [&](float r) { apply(1.0f + 0.4f * r); });
            co_await TournamentTimeline::Ratio(0.75, token, [&](float r) { apply(1.4f - 0.4f * r); });
        } catch (const Engine::OperationCanceledException&) {
        }
    }(scale, Common::AliveTokenProvider::Get(text))
                                                           .Forget();
}

void TournamentRoadUserView::OnDestroy() { localUserSubscription_.Reset(); }

} // namespace Quorvanel::Zolto
