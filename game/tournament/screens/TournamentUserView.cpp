/*
 * Draws one tournament player and keeps the drawing current. The five-argument UpdateView stores
 * the user and the round's result, then hands over to the two-argument one, which redraws
 * everything from those stored fields. A draw starts from the score and games already seen; an
 * animated one then marks the new games and counts the score up in a detached task. The slots must
 * be built with SetGameToPlayAmount before a user is drawn, because the played games are spread
 * over the slots found in the container. For the local user, a change of the account redraws the
 * view by itself.
 */
#include "game/tournament/screens/TournamentUserView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "game/app/LocalUserName.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using Slot = TournamentGameSlotView;

// A free slot of a round still to come: nobody is known there yet.
bool IsEmptyPlayer(const IReadOnlyTournamentUser* user) {
    // An absent value and an empty one count alike, and a user is a free slot only when name,
    // avatar and id are all blank.
    auto blank = [](const std::optional<std::string>& value) { return !value || value->empty(); };
    return user == nullptr || (blank(user->DisplayName()) && blank(user->AvatarID()) && blank(user->ID()));
}

// Interpolates linearly and rounds for display: from 10 to 20, a ratio of 0.3 shows 13. The label
// is held weakly because it may be gone before the count ends, and a cancelled count simply stops,
// leaving whatever number was last written.
Engine::Task<void> Count(int from, int to, float seconds, Engine::WeakRef<Engine::Text> text,
                         Engine::CancellationToken token) {
    try {
        co_await TournamentTimeline::Ratio(seconds, token, [&](float ratio) {
            if (auto* label = text.Get())
                label->SetText(std::to_string(TournamentMatchupViewTools::RoundHalfToEven(
                    static_cast<float>(from) + static_cast<float>(to - from) * ratio)));
        });
    } catch (const Engine::OperationCanceledException&) {
    }
}

} // namespace

// A negative amount becomes 0, and an unchanged amount returns early, so the existing slots and
// their states survive repeated calls.
void TournamentUserView::SetGameToPlayAmount(int value) {
    value = std::max(0, value);
    if (value == totalGameAmount_)
        return;
    if (auto* container = gameAmountContainer.Get()) {
        // Slots() reads the container's children, so the old slots must be gone before new ones
        // are added, or both sets would be counted.
        for (Engine::SceneObject* child : container->Children())
            Engine::SceneObject::DestroyImmediate(child);
        const std::string& path =
            matchupGameSlotTemplate.empty() ? settings.MatchupGameSlotTemplate : matchupGameSlotTemplate;
        for (int i = 0; i < value; ++i)
            if (Engine::SceneObject* slot = Engine::Resources::Instantiate(path, container))
                slot->SetAsFirstSibling();
    }
    totalGameAmount_ = value;
}

// Collected afresh on each call, so no slot pointer is kept across a rebuild. Children without a
// slot component are skipped, and a missing container gives an empty list.
std::vector<TournamentGameSlotView*> TournamentUserView::Slots() const {
    std::vector<Slot*> slots;
    if (auto* container = gameAmountContainer.Get())
        for (Engine::SceneObject* child : container->Children())
            if (auto* slot = child->GetComponent<Slot>())
                slots.push_back(slot);
    return slots;
}

// The previous subscription is dropped first, so a view reused for an opponent no longer reacts to
// changes of the local account.
void TournamentUserView::SetUser(const IReadOnlyTournamentUser* user) {
    user_ = user;
    localUserSubscription_.Reset();
    if (user_ != nullptr && user_->IsLocalUser())
        localUserSubscription_ = ZoltoServer::LocalUserUpdated().Subscribe([this](const Zolto::User&) {
            // a hidden view may hold a round its owner has replaced: its owner redraws it when shown
            if (IsActiveAndEnabled())
                UpdateView(lastReverse_, false);
        });
}

void TournamentUserView::UpdateView(const IReadOnlyTournamentUser* user, bool roundIsEnded, bool isWinner,
                                    bool reverseGameAmount, bool animateProgress) {
    SetUser(user);
    // Both flags have to be stored before the redraw, which reads them for the winner look and for
    // greying out the avatar.
    RoundIsEnded = roundIsEnded;
    IsWinner = isWinner;
    UpdateView(reverseGameAmount, animateProgress);
}

void TournamentUserView::DrawEmpty(bool reverseGameAmount) {
    if (auto* image = avatarImage.Get()) {
        image->sprite = settings.NodeNoPlayerAvatarSprite;
        image->color = Engine::Color(1, 1, 1, 0.35f);
    }
    if (auto* text = displayNameText.Get())
        text->SetText("");
    if (auto* text = scoreText.Get())
        text->SetText("0");
    // With a null user this leaves every slot not played and marks no next game, since only the
    // local user gets that mark.
    SetPlayedGameAmount(0, 0, reverseGameAmount);
    if (auto* border = opponentBorder.Get())
        border->Owner().SetActive(false);
    if (auto* mask = maskImage.Get())
        mask->SetEnabled(false);
    for (const auto& witness : localUserWitnesses)
        if (auto* object = witness.Get())
            object->SetActive(false);
}

void TournamentUserView::UpdateView(bool reverseGameAmount, bool animateProgress) {
    lastReverse_ = reverseGameAmount;
    // A count still running from an earlier draw would overwrite the score written below, so it is
    // stopped before anything is drawn, the empty look included.
    StopCount();
    if (IsEmptyPlayer(user_)) {
        DrawEmpty(reverseGameAmount);
        return;
    }
    const bool local = user_->IsLocalUser();
    if (auto* mask = maskImage.Get())
        mask->SetEnabled(true);
    if (auto* border = opponentBorder.Get()) {
        border->Owner().SetActive(!local);
        // Enabled again here because the end of this method disables the border for the loser of
        // an ended round, and the view may be reused.
        border->SetEnabled(true);
    }
    for (const auto& witness : localUserWitnesses)
        if (auto* object = witness.Get())
            object->SetActive(local);
    Engine::SpritePtr avatar;
    std::string name;
    // The local user's name and avatar come from the current account, not from the tournament's
    // record, which is why SetUser listens for account changes.
    if (local) {
        const Zolto::User me = ZoltoServer::GetLocalUser();
        avatar = UsersLoader::Instance().GetAvatar(me.avatarID.value_or(""));
        name = me.displayName.value_or("");
    } else {
        avatar = user_->GetAvatar();
        name = user_->DisplayName().value_or("");
    }
    if (auto* image = avatarImage.Get(); image != nullptr && avatar)
        image->sprite = avatar;
    if (auto* text = displayNameText.Get(); text != nullptr && local)
        LocalUserName::Show(text, name);
    else if (text != nullptr)
        text->SetText(name);
    if (auto* text = scoreText.Get())
        text->SetText(std::to_string(user_->PreviousSeenScore()));
    const int seen = user_->PreviousSeenPlayedGameAmount();
    // Without animation both counts are the seen one, so no slot looks newly played. With 2 games
    // seen and 4 played, an animated draw marks games 3 and 4 as new, while a still one fills only
    // games 1 and 2.
    SetPlayedGameAmount(seen, animateProgress ? user_->PlayedGameAmount() : seen, reverseGameAmount);
    if (animateProgress && scoreText.Get() != nullptr)
        CountScore(user_->PreviousSeenScore(), user_->TotalScore());
    SetState(IsWinner ? State::Winner : State::NotWinner);
    auto* border = opponentBorder.Get();
    auto* image = avatarImage.Get();
    if (border != nullptr && image != nullptr) {
        // Only the loser of a finished round is greyed out; while the round runs, a player who is
        // not the winner keeps full colour.
        if (RoundIsEnded && !IsWinner) {
            border->SetEnabled(false);
            image->color = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
        } else {
            image->color = Engine::Color::White();
        }
    }
}

// Gives each slot a game number and derives its state from it. In forward order with 5 slots, 2
// games seen and 4 played, games 1 and 2 are played and seen, 3 and 4 newly played, and 5 not
// played.
void TournamentUserView::SetPlayedGameAmount(int previous, int played, bool reverse) {
    if (gameAmountContainer.Get() == nullptr)
        return;
    const std::vector<Slot*> slots = Slots();
    const int n = static_cast<int>(slots.size());
    const int shown = std::min(played, n);
    if (auto* text = gameAmountText.Get())
        text->SetText(fmt::format("{0}/{1}", shown, totalGameAmount_));
    // More games than slots is logged but not fatal: the counts were already clipped to the number
    // of slots, so the drawing goes on.
    if (n < played || n < previous)
        Common::Log::Error(TOO_MANY_GAMES_ERROR);
    const bool local = user_ != nullptr && user_->IsLocalUser();
    const int seenLimit = std::min(previous, n);
    // Starting as true suppresses the mark of the next game. It starts as false only for the local
    // user, with DisplayCurrentGame on and no unseen games.
    bool nextMarked = !(previous == played && local && DisplayCurrentGame);
    for (int k = 0; k < n; ++k) {
        // Reversed, the first slot holds the highest game: with a total of 5, the slots stand for
        // games 5, 4, 3, 2, 1.
        const int game = reverse ? totalGameAmount_ - k : k + 1;
        const bool seen = game <= seenLimit;
        Slot::State state = Slot::State::NotPlayed;
        if (game <= shown)
            state = seen ? Slot::State::PlayedAndSeen
                         : (local ? Slot::State::NewlyPlayedByLocalUser : Slot::State::NewlyPlayedByOpponent);
        else if (!nextMarked) {
            state = Slot::State::Next;
            nextMarked = true;
        }
        slots[static_cast<std::size_t>(k)]->SetState(state);
    }
}

// The result is stored as well, so a later UpdateView draws the settled look that matches this
// change.
void TournamentUserView::AnimateToIsWinnerState(bool isWinner) {
    IsWinner = isWinner;
    SetState(isWinner ? State::BecomesWinner : State::BecomesNotWinner);
}

// The enum's number goes straight to the animator parameter, so renumbering State would also need
// a change in the animator. The panel takes the winner colour already in BecomesWinner, not only
// once the change is over.
void TournamentUserView::SetState(State state) {
    state_ = state;
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetInteger(STATE_PARAM, static_cast<int>(state));
    if (auto* panel = background.Get()) {
        const bool winner = state == State::Winner || state == State::BecomesWinner;
        panel->color = winner ? UiTheme::Cobalt() : TournamentUiKit::CardDark();
    }
}

void TournamentUserView::CountScore(int from, int to) {
    // Linked to the view's alive token, so the count can be ended from there as well as by
    // StopCount.
    count_.emplace(Engine::CancellationTokenSource::CreateLinked({Common::AliveTokenProvider::Get(this)}));
    Count(from, to, AnimationDuration, scoreText, count_->Token()).Forget();
}

void TournamentUserView::StopCount() {
    if (count_) {
        count_->Cancel();
        count_.reset();
    }
}

// The account listener captures this view, so it must not outlive it.
void TournamentUserView::OnDestroy() {
    localUserSubscription_.Reset();
    StopCount();
}

} // namespace Quorvanel::Zolto
