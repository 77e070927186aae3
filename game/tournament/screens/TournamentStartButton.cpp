/*
 * Turns a tournament round into what the button shows and what a press on it does. UpdateView
 * keeps the round pointer and derives the captions, counter, lock and target date; Update then
 * only redraws the time left to that date. OnClick judges the round again at the moment of the
 * press, so a round that ended since the last UpdateView is not started. The stored pointer must
 * stay valid until the next UpdateView replaces it.
 */
#include "game/tournament/screens/TournamentStartButton.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/views/TimeSpanView.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/IReadOnlyTournamentRound.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/TournamentAnalytics.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentRoadTimerArea.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

bool TournamentStartButton::IsWaitingForTimerContextWithSkipTimerEnabled(
    const IReadOnlyTournamentRound* round) {
    // Without a round the wait is for the next tournament, so the manager is asked about type
    // None. With one, the skip needs a round that is over and won: a running or lost round never
    // offers it.
    if (round == nullptr)
        return TournamentManager::CanDisplaySkipTimer(TournamentRoundType::None);
    return round->IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner() &&
           round->IsLocalUserAheadHisOpponent() && TournamentManager::CanDisplaySkipTimer(round->Type());
}

void TournamentStartButton::SetCaption(const std::string& term, const std::string& fallback) {
    captionTerm_ = term;
    Common::LocalizedText::Bind(captionText.Get(), term, fallback);
}

void TournamentStartButton::SetCountdownCaption(const std::string& term, const std::string& fallback) {
    countdownTerm_ = term;
    Common::LocalizedText::Bind(dateTimeContextText.Get(), term, fallback);
}

// The lock is a look and a flag only. It leaves the button interactable, so a press while locked
// still reaches OnClick, which answers with a failed click or an ad.
void TournamentStartButton::SetLocked(bool locked) {
    locked_ = locked;
    auto* animator = Owner().GetComponent<Engine::Animator>();
    if (animator == nullptr)
        animator = Owner().AddComponent<Engine::Animator>();
    animator->SetBool(LOCKED_PARAM, locked);
    if (auto* image = Owner().GetComponent<Engine::Image>())
        image->color = locked ? Engine::Color(0.36f, 0.40f, 0.55f, 1.0f) : UiTheme::Gold();
}

bool TournamentStartButton::IsLocked() const { return locked_; }

void TournamentStartButton::UpdateView(const IReadOnlyTournamentRound* round) {
    round_ = round;
    auto* timer = timerArea.Get();
    if (timer != nullptr)
        timer->ResetState();
    const bool skip = IsWaitingForTimerContextWithSkipTimerEnabled(round);
    const IReadOnlyTournamentUser* local = nullptr;
    bool counterShown = false;
    bool timerShown = true;
    if (round != nullptr && round->TryGetLocalUser(local) && local != nullptr) {
        const int played = local->PlayedGameAmount();
        const int games = round->RoundSettings().GameAmount;
        const bool over = round->IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner();
        dateTime_ = round->EndDateTime();
        // Both captions count down to the same end date. A round that is over but lost keeps "Ends
        // in".
        if (over && round->IsLocalUserAheadHisOpponent())
            SetCountdownCaption("NextIn", "Next in");
        else
            SetCountdownCaption("EndsIn", "Ends in");
        if (auto* ads = adsImage.Get())
            ads->Owner().SetActive(skip);
        SetLocked(over);
        counterShown = !skip;
        // Shows the number of the game to play next: with 3 games, 0 played gives "1/3", and 3
        // played is clamped from 4 to "3/3".
        if (auto* text = gameAmountText.Get())
            text->SetText(fmt::format("{0}/{1}", std::clamp(played + 1, 0, games), games));
        if (over)
            skip ? SetCaption("StartNow", "START NOW") : SetCaption("Start", "START");
        else
            played == 0 ? SetCaption("Start", "START") : SetCaption("Continue", "CONTINUE");
        // The timer stays hidden until the first qualification game has been played; other rounds
        // show it from the start.
        timerShown = !(round->Type() == TournamentRoundType::Qualification && played == 0);
    } else if (round != nullptr) {
        // The round exists but the local player is not in it: nothing can be played or skipped, so
        // the counter keeps its hidden default.
        dateTime_ = round->EndDateTime();
        SetCountdownCaption("NextIn", "Next in");
        if (auto* ads = adsImage.Get())
            ads->Owner().SetActive(false);
        SetLocked(true);
        SetCaption("Start", "START");
    } else {
        // No round at all: the date is the tournament's start, and the button is unlocked only if
        // an ad may skip the wait.
        dateTime_ = TournamentManager::GetStartDateTime();
        SetCountdownCaption("StartsIn", "Starts in");
        if (auto* ads = adsImage.Get())
            ads->Owner().SetActive(skip);
        SetLocked(!skip);
        if (auto* text = gameAmountText.Get())
            text->SetText("0/0");
        skip ? SetCaption("StartNow", "START NOW") : SetCaption("Start", "START");
    }
    if (auto* text = gameAmountText.Get())
        text->Owner().SetActive(counterShown);
    if (timer != nullptr)
        timer->Owner().SetActive(timerShown);
    RefreshCountdown();
}

void TournamentStartButton::RefreshCountdown() {
    // GetNow() returns a callable, hence the second pair of parentheses.
    if (auto* text = dateTimeText.Get())
        text->SetText(
            Common::TimeSpanView::NiceTimeSpanFormat(dateTime_ - Common::DateTimeNowProvider::GetNow()()));
}

Engine::Task<void> TournamentStartButton::PlayTimoutAnimation() {
    if (auto* timer = timerArea.Get())
        co_await timer->PlayTimoutAnimation();
}

void TournamentStartButton::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([this] { OnClick().Forget(); });
}

void TournamentStartButton::Update() { RefreshCountdown(); }

Engine::Task<void> TournamentStartButton::OnClick() {
    Engine::WeakRef<TournamentStartButton> self(this);
    Engine::WeakRef<Engine::Button> button(Owner().GetComponent<Engine::Button>());
    if (auto* b = button.Get())
        b->SetInteractable(false);
    // The destructor gives the button back on every co_return and on an exception. It holds a weak
    // reference because the button may be destroyed while the ad is showing.
    struct Reenable {
        Engine::WeakRef<Engine::Button> button;
        ~Reenable() {
            if (auto* b = button.Get())
                b->SetInteractable(true);
        }
    } reenable{button};
    const IReadOnlyTournamentRound* round = round_;
    Common::AnalyticsParameters parameters = TournamentAnalytics::GetRoundParameters(round);
    if (!IsWaitingForTimerContextWithSkipTimerEnabled(round)) {
        const IReadOnlyTournamentUser* local = nullptr;
        // The null check comes first and guards the calls after it. A round with all its games
        // played fails here even before its end date.
        const bool playable = round != nullptr &&
                              !round->IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner() &&
                              round->TryGetLocalUser(local) && local != nullptr &&
                              local->PlayedGameAmount() < round->RoundSettings().GameAmount;
        // The tutorial takes this press: it is tracked as cancelled and no event is raised.
        if (playable && TournamentManager::ShouldOpenTutorialPopup()) {
            parameters["result"] = std::string("cancelForTutorialPopup");
            Common::AnalyticsManager::TrackUIInteraction("tournamentStartButton", parameters);
            co_return;
        }
        parameters["result"] = std::string(playable ? "play" : "fail");
        Common::AnalyticsManager::TrackUIInteraction("tournamentStartButton", parameters);
        if (playable)
            clickedForPlay_.Invoke(*this);
        else
            clickFailed_.Invoke(*this);
        co_return;
    }
    const std::string placement =
        round != nullptr ? SKIP_ROUND_TIMER_PLACEMENT : SKIP_PENDING_TIMER_PLACEMENT;
    // Tracked before the ad is requested, so it records the press and not whether the ad was
    // watched.
    parameters["result"] = std::string("ads");
    Common::AnalyticsManager::TrackUIInteraction("tournamentStartButton", parameters);
    const Common::AdShowRequestResult result = co_await Common::AdsManager::TryShowRewardedAd(placement);
    // The component may be gone after the await, so self is checked before any member is used. The
    // round pointer is not read again from here on.
    if (result != Common::AdShowRequestResult::Success || self.Get() == nullptr)
        co_return;
    // The tournament moves on before the event, so listeners already see the new state.
    TournamentManager::ForceNextStep();
    timerHasBeenSkipped_.Invoke(*this);
}

void TournamentStartButton::OnDestroy() {
    clickSubscription_.Reset();
    clickedForPlay_.Clear();
}

} // namespace Quorvanel::Zolto
