/*
 * Draws a knock-out round from the scores last seen, then animates it to the current ones.
 * UpdateView must come first, because it stores the matchup, round state and round type that
 * PlayProgressAnim and OnHeaderUpdate read later. The animation moves the player's side, then the
 * opponent's, and WinnerTest reacts whenever the lead changes while the bar moves. One
 * cancellation source belongs to the running animation, and a new draw, a new animation or
 * destruction cancels it. Boxes, score texts, bar and animator state are all changed along this
 * one path.
 */
#include "game/tournament/screens/TournamentRoadMatchupView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/AliveTokenProvider.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/screens/BaseTournamentRoadMatchupRewardStep.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentMatchupView.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentRoadUserView.h"
#include "game/tournament/screens/TournamentTimeline.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using Checkbox = Common::ProgressCheckbox;

} // namespace

void TournamentRoadMatchupView::SetState(int state) {
    state_ = state;
    // The animator is added on first use, so the strip needs none prepared; state_ keeps a copy
    // that State() can return without asking it.
    auto* animator = Owner().GetComponent<Engine::Animator>();
    if (animator == nullptr)
        animator = Owner().AddComponent<Engine::Animator>();
    animator->SetInteger(STATE_PARAM, state);
}

void TournamentRoadMatchupView::SetSplit(glm::vec2 anchorMax) {
    // Only x carries the split. It is clamped to 0..1 and y is pinned to 1, so an input of (1.2,
    // 0.3) is applied as (1, 1).
    if (auto* fill = vsFill.Get())
        fill->SetAnchorMax({std::clamp(anchorMax.x, 0.0f, 1.0f), 1.0f});
}

float TournamentRoadMatchupView::Split() const {
    auto* fill = vsFill.Get();
    // Without a bar the result is 0.5, which the tests against 0.5f count as the player leading.
    return fill != nullptr ? fill->AnchorMax().x : 0.5f;
}

glm::vec2 TournamentRoadMatchupView::AnchorFor(int opponentScore, int localScore) const {
    auto* fill = vsFill.Get();
    Engine::RectTransform* parent = nullptr;
    if (fill != nullptr && fill->Owner().Parent() != nullptr)
        parent = fill->Owner().Parent()->GetComponent<Engine::RectTransform>();
    auto* local = localUserView.Get();
    // The opponent's score goes first. The parent rectangle and the score text may both be null
    // here, when the bar or the player's view is absent.
    return TournamentMatchupViewTools::ComputeAnchorMax(opponentScore, localScore, parent,
                                                        local != nullptr ? local->scoreText.Get() : nullptr);
}

void TournamentRoadMatchupView::KillCurrentAnimationIfExist() {
    if (animation_) {
        // Cancelling comes before the reset because a suspended coroutine holds its own token and
        // learns of the stop through it.
        animation_->Cancel();
        animation_.reset();
    }
}

void TournamentRoadMatchupView::UpdateView(RoundState roundState, const IReadOnlyTournamentMatchup* matchup,
                                           int gameAmount, TournamentRoundType roundType, bool force) {
    // A running animation is stopped first, or it would go on moving the bar and scores over the
    // new draw.
    KillCurrentAnimationIfExist();
    matchup_ = matchup;
    roundState_ = roundState;
    roundType_ = roundType;
    gameAmount_ = gameAmount;
    if (auto* label = roundTypeText.Get())
        Common::LocalizedText::Bind(
            label, [roundType] { return TournamentMatchupView::GetRoundTypeDisplayName(roundType); });
    SetState(static_cast<int>(roundState));
    // Both stay null until TryGetPlayers succeeds, so nothing below the early return has to test
    // them.
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    if (!TournamentMatchupViewTools::TryGetPlayers(matchup, local, opponent)) {
        // a round still to come: its places are shown as not yet taken
        for (auto* view : {localUserView.Get(), opponentView.Get()})
            if (view != nullptr) {
                view->UpdateView(nullptr, gameAmount, false, false, false);
                view->SetScore(0);
            }
        // The bar is still placed for 0 against 0, so a strip reused from an earlier round does
        // not keep that round's split.
        SetSplit(AnchorFor(0, 0));
        return;
    }
    // A tie goes to the player: with 3 and 3 seen, the player is drawn as ahead and the opponent
    // as behind. The last-seen scores are used because the animation starts from them.
    const bool localAhead = local->PreviousSeenScore() >= opponent->PreviousSeenScore();
    if (auto* view = localUserView.Get())
        view->UpdateView(local, gameAmount, false, roundState == RoundState::SuccessfullyCompleted || force,
                         localAhead);
    if (auto* view = opponentView.Get())
        view->UpdateView(opponent, gameAmount, true, roundState == RoundState::SuccessfullyCompleted,
                         !localAhead);
    SetSplit(AnchorFor(opponent->PreviousSeenScore(), local->PreviousSeenScore()));
    if (roundState == RoundState::Unavailable) {
        // This comes after the user views are drawn, so that it has the last word on the first box
        // of both sides while the round is closed.
        Checkbox* first = nullptr;
        for (auto* view : {localUserView.Get(), opponentView.Get()})
            if (view != nullptr && view->TryGetCheckboxAt(0, first))
                first->SetState(Checkbox::State::Unavailable);
    }
}

void TournamentRoadMatchupView::OnHeaderUpdate(int roundState) {
    // The round type is the one stored by the last UpdateView; before that it is still None.
    if (auto* step = RewardSeparator.Get())
        step->UpdateView(static_cast<RoundState>(roundState), roundType_);
}

Engine::Task<void> TournamentRoadMatchupView::PlayProgressAnim(RoundState newRoundState,
                                                               Engine::CancellationToken token) {
    // The previous run must be cancelled before its source is replaced, so two runs never drive
    // the bar at once.
    KillCurrentAnimationIfExist();
    animation_.emplace(
        Engine::CancellationTokenSource::CreateLinked({token, Common::AliveTokenProvider::Get(this)}));
    // The token is copied out because animation_ can be reset while this coroutine is suspended.
    const Engine::CancellationToken own = animation_->Token();
    // Opening means going from a strip drawn as Unavailable to a different state. The animator
    // then gets the opening value first and the boxes wait for the delay; otherwise it stays on
    // the old state until the scores have moved.
    const bool opening = roundState_ == RoundState::Unavailable && newRoundState != RoundState::Unavailable;
    SetState(opening ? OPENING_STATE : static_cast<int>(roundState_));
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    if (!TournamentMatchupViewTools::TryGetPlayers(matchup_, local, opponent) ||
        localUserView.Get() == nullptr || opponentView.Get() == nullptr)
        co_return;
    if (opening)
        co_await Engine::Delay(2.5, own);
    // This is the baseline for WinnerTest and has to be read before the bar moves. A split of 0.6
    // records the player as leading, 0.4 the opponent.
    localPlayerIsWinner_ = Split() >= 0.5f;
    // The order matters: the opponent's pass takes the player's total as already shown.
    co_await UpdateUserView(true, newRoundState, own);
    co_await UpdateUserView(false, newRoundState, own);
    Engine::WeakRef<TournamentRoadMatchupView> self(this);
    // Copies of the weak references are asked again after the waits, since a view can disappear
    // while the coroutine is suspended.
    auto localView = localUserView;
    auto opponentViewRef = opponentView;
    if (newRoundState == RoundState::SuccessfullyCompleted) {
        localView.Get()->PlayScaleUpScoreAnim();
        co_await Engine::Delay(0.75, own);
        if (auto* view = opponentViewRef.Get())
            view->PlayScaleUpScoreAnim();
        co_await Engine::Delay(0.75, own);
        if (auto* view = opponentViewRef.Get())
            view->PlayLoserTransition();
        // The winner's transition is started without waiting for it; the delay that follows gives
        // it time before the animator changes state.
        if (auto* view = localView.Get())
            view->PlayWinnerTransition(true).Forget();
        co_await Engine::Delay(1.4, own);
        SetState(static_cast<int>(newRoundState));
        if (auto* step = RewardSeparator.Get())
            step->StartRewardShining();
        co_await Engine::Delay(0.5, own);
    } else if (newRoundState == RoundState::Failed) {
        // A loss shows the player's score first, then the opponent's together with the player's
        // losing transition, and the opponent's winning one last. The reward step is redrawn as
        // failed instead of shining.
        localView.Get()->PlayScaleUpScoreAnim();
        co_await Engine::Delay(0.75, own);
        if (auto* view = opponentViewRef.Get())
            view->PlayScaleUpScoreAnim();
        if (auto* view = localView.Get())
            view->PlayLoserTransition();
        co_await Engine::Delay(1.0, own);
        if (auto* view = opponentViewRef.Get())
            view->PlayWinnerTransition(true).Forget();
        co_await Engine::Delay(1.4, own);
        SetState(static_cast<int>(RoundState::Failed));
        if (auto* step = RewardSeparator.Get())
            step->UpdateView(RoundState::Failed, roundType_);
        co_await Engine::Delay(0.75, own);
    } else {
        SetState(static_cast<int>(newRoundState));
    }
    // Written last, so a run stopped by cancellation leaves the old state and the next run starts
    // from it.
    roundState_ = newRoundState;
}

Engine::Task<void> TournamentRoadMatchupView::UpdateUserView(bool localSide, RoundState newRoundState,
                                                             Engine::CancellationToken token) {
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    if (!TournamentMatchupViewTools::TryGetPlayers(matchup_, local, opponent))
        co_return;
    const IReadOnlyTournamentUser* user = localSide ? local : opponent;
    Engine::WeakRef<TournamentRoadUserView> view = localSide ? localUserView : opponentView;
    // Boxes are animated only if games were played since the last look. With 1 seen and 3 played
    // the loop still starts at 0, but boxes already completed are skipped, which leaves boxes 1
    // and 2.
    if (user->PreviousSeenPlayedGameAmount() != user->PlayedGameAmount()) {
        for (int i = 0; i < user->PlayedGameAmount(); ++i) {
            Checkbox* box = nullptr;
            if (view.Get() == nullptr || !view.Get()->TryGetCheckboxAt(i, box) ||
                box->TargetedState() == Checkbox::State::SuccessfullyCompleted)
                continue;
            // The extra step through Current is for the player's boxes; the opponent's go straight
            // to the completed transition.
            if (localSide && box->TargetedState() == Checkbox::State::Unavailable)
                co_await box->PlayUnavailableBecomesCurrentTransition();
            token.ThrowIfCancellationRequested();
            // The box is looked up again because the view may have gone during the await above.
            if (view.Get() != nullptr && view.Get()->TryGetCheckboxAt(i, box))
                co_await box->PlayCurrentBecomesSuccessfullyCompletedTransition();
            token.ThrowIfCancellationRequested();
        }
    }
    const int from = user->PreviousSeenScore();
    const int to = user->TotalScore();
    if (from != to) {
        // the player moves first, then the opponent
        const glm::vec2 fromSplit = localSide
                                        ? AnchorFor(opponent->PreviousSeenScore(), local->PreviousSeenScore())
                                        : AnchorFor(opponent->PreviousSeenScore(), local->TotalScore());
        const glm::vec2 toSplit = localSide ? AnchorFor(opponent->PreviousSeenScore(), local->TotalScore())
                                            : AnchorFor(opponent->TotalScore(), local->TotalScore());
        // The lambda refers to locals of this coroutine, which stay alive because it is suspended
        // here until the timeline ends.
        co_await TournamentTimeline::Ratio(2.0, token, [&](float ratio) {
            SetSplit({fromSplit.x + (toSplit.x - fromSplit.x) * ratio, 1.0f});
            // Going from 10 to 14, a ratio of 0.5 shows 10 + 4 * 0.5 = 12.
            const int shown = TournamentMatchupViewTools::RoundHalfToEven(
                static_cast<float>(from) + static_cast<float>(to - from) * ratio);
            if (auto* v = view.Get())
                v->SetScore(shown);
            const int localShown = localSide ? shown : local->TotalScore();
            const int opponentShown = localSide ? opponent->PreviousSeenScore() : shown;
            if (localSide) {
                // In the player's pass the lead is not tested while the shown score is still
                // lower, so a player catching up causes no change until the scores meet.
                if (localShown >= opponentShown)
                    WinnerTest(Split() >= 0.5f, newRoundState);
            } else {
                // In the opponent's pass the player keeps the lead only if both the bar and the
                // numbers say so; 14 against a shown 15 is a lost lead wherever the bar stands.
                WinnerTest(Split() >= 0.5f ? localShown >= opponentShown : false, newRoundState);
            }
        });
    }
    // A won round needs no further game, and the opponent's boxes get no current marker.
    if (newRoundState != RoundState::SuccessfullyCompleted && localSide)
        co_await MakeNextGameCurrent(token);
    // With no score to move, this pause keeps the opponent's pass from starting at once.
    if (localSide && from == to)
        co_await Engine::Delay(0.75, token);
}

Engine::Task<void> TournamentRoadMatchupView::MakeNextGameCurrent(Engine::CancellationToken token) {
    auto* view = localUserView.Get();
    if (view == nullptr || view->checkboxes.Get() == nullptr)
        co_return;
    const int count = view->checkboxes.Get()->ProgressCheckboxesCount();
    Checkbox* remembered = nullptr;
    // Walks from the last box back, remembering the lowest one not yet completed. With boxes done,
    // done, open, open it remembers 3, then 2, meets the completed box 1 and makes box 2 current.
    for (int i = count - 1; i >= 0; --i) {
        Checkbox* box = nullptr;
        if (!view->TryGetCheckboxAt(i, box))
            continue;
        if (box->TargetedState() == Checkbox::State::Current)
            co_return;
        if (box->TargetedState() == Checkbox::State::SuccessfullyCompleted) {
            // Nothing is remembered when the last box is already completed, so no box becomes
            // current.
            if (remembered != nullptr)
                co_await remembered->PlayUnavailableBecomesCurrentTransition();
            token.ThrowIfCancellationRequested();
            co_return;
        }
        remembered = box;
        // Reaching index 0 without meeting a completed box means no game is done, so the first box
        // becomes current.
        if (i == 0) {
            co_await box->PlayUnavailableBecomesCurrentTransition();
            token.ThrowIfCancellationRequested();
        }
    }
}

void TournamentRoadMatchupView::WinnerTest(bool newLocalUserWin, RoundState newRoundState) {
    // The timeline calls this repeatedly, and this guard lets the transitions start only when the
    // lead really changes.
    if (newLocalUserWin == localPlayerIsWinner_)
        return;
    if (auto* view = localUserView.Get())
        view->PlayWinnerTransition(newLocalUserWin).Forget();
    if (auto* view = opponentView.Get())
        view->PlayWinnerTransition(!newLocalUserWin).Forget();
    if (auto* light = lighting.Get())
        light->PlayWinnerChangeAnimation();
    // Stored before the return for a failed round, so later lead changes are still noticed;
    // PlayProgressAnim sets the failed state itself at its end.
    localPlayerIsWinner_ = newLocalUserWin;
    if (newRoundState == RoundState::Failed)
        return;
    SetState(static_cast<int>(newRoundState));
    if (newRoundState != RoundState::SuccessfullyCompleted)
        return;
    if (auto* step = RewardSeparator.Get())
        step->StartRewardShining();
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    if (!TournamentMatchupViewTools::TryGetPlayers(matchup_, local, opponent))
        return;
    Checkbox* box = nullptr;
    // Boxes count from 0, so the played amount is the index of the box after the last game: with 3
    // played, box 3 is the one closed.
    if (auto* view = localUserView.Get();
        view != nullptr && view->TryGetCheckboxAt(local->PlayedGameAmount(), box))
        box->SetState(Checkbox::State::Unavailable);
    if (auto* view = opponentView.Get();
        view != nullptr && view->TryGetCheckboxAt(opponent->PlayedGameAmount(), box))
        box->SetState(Checkbox::State::Unavailable);
}

void TournamentRoadMatchupView::OnDestroy() { KillCurrentAnimationIfExist(); }

} // namespace Quorvanel::Zolto
