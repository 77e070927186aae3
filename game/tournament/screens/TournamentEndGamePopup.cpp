/*
 * Runs the popup after a tournament match, from the score display to the player's choice between
 * another game and home. Initialize copies the round and draws the scores as last seen; once
 * opened, PlayOpening animates the player's progress while the star rating plays. When both have
 * settled, or after the chest is dealt with, StartEndAnimation launches the opponent's progress
 * and the outcome. The steps are separate coroutines and callbacks, coordinated by shared flags
 * such as openingDone_, chestStep_ and endAnimationStarted_. The choice is delivered through
 * result_, which is also answered on destruction.
 */
#include "game/tournament/screens/TournamentEndGamePopup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/views/TimeSpanView.h"
#include "game/app/Consumable.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/ChestReward.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/matchflow/EndGameScoreRating.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentEndGamePopupRoundView.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentRoadUserView.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using Checkbox = Common::ProgressCheckbox;
using Wallet = Common::ConsumablesManager<Consumable>;

std::string Localized(const std::string& term, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

} // namespace

// False without a round, so a true result also tells callers that round_ may be dereferenced.
bool TournamentEndGamePopup::RoundOver() const {
    return round_ && round_->IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner();
}

// Recomputed at each call, because the round can end while the popup is open.
bool TournamentEndGamePopup::OffersAnotherGame() const {
    return round_ && !RoundOver() && TournamentManager::LocalUserHasGamesLeft(*round_);
}

// Returns the value stored by Initialize, which can differ from what OffersAnotherGame says later.
bool TournamentEndGamePopup::ShowBottomBar() const { return showBottomBar_; }

bool TournamentEndGamePopup::WaitsForContinue() const {
    return !showBottomBar_ && endAnimationDone_ && !chosen_;
}

bool TournamentEndGamePopup::IsQualification() const {
    return round_ && round_->Type() == TournamentRoundType::Qualification;
}

// Qualification and matchup have separate views for the player. The result can be null, so callers
// test it.
TournamentRoadUserView* TournamentEndGamePopup::LocalView() const {
    return IsQualification() ? qualificationUserView.Get() : localUserView.Get();
}

// Must run before the opening, which reads the round copied here. Without a complete matchup both
// round views are hidden, and the title, score and rating are still set up.
void TournamentEndGamePopup::Initialize(GameController& gameController, const TournamentRound& round) {
    round_ = round;
    playerScore_ = gameController.Player() != nullptr ? gameController.Player()->GetScore() : 0;
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    const int games = round_->RoundSettings().GameAmount;
    const bool withMatchup = round_->TryGetLocalUserMatchup(matchup) &&
                             matchup->TryGetLocalUserAndOpponent(local, opponent) && local != nullptr &&
                             opponent != nullptr;
    if (withMatchup) {
        Common::Log::Info(
            fmt::format("matchup.IsLocalUserAhead: {0} localUser.PreviousSeenScore: {1}, "
                        "opponent.PreviousSeenScore: {2} localUser.TotalScore: {3}, "
                        "opponent.TotalScore: {4}",
                        matchup->IsLocalUserAhead(), local->PreviousSeenScore(),
                        opponent->PreviousSeenScore(), local->TotalScore(), opponent->TotalScore()));
        const bool qualification = round_->Type() == TournamentRoundType::Qualification;
        if (auto* view = qualificationView.Get())
            view->SetActive(qualification);
        if (auto* view = matchupView.Get())
            view->SetActive(!qualification);
        // The bars start from the total the player had at the game count he last saw, not from his
        // present total; PlayOpening counts up from this same value.
        const int startScore = local->GetTotalScoreAtPlayedGameAmount(local->PreviousSeenPlayedGameAmount());
        if (auto* view = LocalView()) {
            // A tie counts for the player: at 10 against 10 this last flag is true and the
            // opponent's, tested with a strict comparison, is false.
            view->UpdateView(local, games, false, false,
                             !qualification && startScore >= opponent->PreviousSeenScore());
            view->SetScore(startScore);
        }
        // In a qualification the opponent's total serves as the goal, so the text reads like
        // "30/50" and the bar is filled from the same two numbers.
        if (qualification) {
            if (auto* bar = qualificationBar.Get())
                bar->SetFillAmount(TournamentMatchupViewTools::Fill(startScore, opponent->TotalScore()));
            if (auto* view = LocalView())
                if (auto* text = view->scoreText.Get())
                    text->SetText(fmt::format("{0}/{1}", startScore, opponent->TotalScore()));
        } else {
            if (auto* view = opponentView.Get())
                view->UpdateView(opponent, games, true, false, startScore < opponent->PreviousSeenScore());
            if (auto* fill = vsFill.Get())
                fill->SetAnchorMax(TournamentMatchupViewTools::ComputeAnchorMax(opponent->PreviousSeenScore(),
                                                                                startScore, 0.12f));
        }
        if (auto* text = timerText.Get())
            text->SetText(Common::TimeSpanView::NiceTimeSpanFormat(round_->EndDateTime() -
                                                                   Common::DateTimeNowProvider::GetNow()()));
        // The play button shows the number of the next game: after 2 of 5 it reads "3/5", and
        // after 5 of 5 the clamp keeps it at "5/5" instead of "6/5". The title uses the
        // unincremented count, the game just finished.
        const int played = local->PlayedGameAmount();
        if (auto* text = playButtonCounterText.Get())
            text->SetText(fmt::format("{0}/{1}", std::clamp(played + 1, 0, games), games));
        gameId_ = std::to_string(played);
    } else {
        if (auto* view = qualificationView.Get())
            view->SetActive(false);
        if (auto* view = matchupView.Get())
            view->SetActive(false);
    }
    if (auto* text = titleText.Get()) {
        // The callback owns a copy of the id, so running it again does not depend on the popup.
        // The 9 is the length of "{GAME_ID}"; a translation without that placeholder is returned
        // unchanged.
        Common::LocalizedText::Bind(text, [gameId = gameId_] {
            std::string title = Localized("TournamentEndGameTitle", "GAME {GAME_ID}");
            if (const std::size_t at = title.find("{GAME_ID}"); at != std::string::npos)
                title.replace(at, 9, gameId);
            return title;
        });
    }
    if (auto* text = matchScoreText.Get())
        text->SetText(std::to_string(playerScore_));
    // a player who has played every game of a round still open has nothing to play until it ends
    showBottomBar_ = OffersAnotherGame();
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetBool(SHOW_BOTTOMBAR_ANIMATION_BOOL, showBottomBar_);
    if (auto* bar = bottomBar.Get())
        bar->SetActive(showBottomBar_);
    InitializeRating();
    if (withMatchup)
        BindStarsToRoundView(round_->Type() == TournamentRoundType::Qualification
                                 ? qualificationRoundView.Get()
                                 : matchupRoundView.Get());
    const bool winner = gameController.Player() != nullptr && gameController.Player()->IsWinner();
    if (const Common::Sound* sound =
            winner ? SoundsList::Instance().SNDVictory() : SoundsList::Instance().SNDDefeat())
        sound->Play();
}

// Stores whether a rating will take place at all. GoOnWhenSettled relies on that flag, since
// without a rating no end event would arrive to move the popup on.
void TournamentEndGamePopup::InitializeRating() {
    auto* panel = endGameScoreRating.Get();
    ratingEnabled_ = panel != nullptr && ScoreRatingManager::IsEnabled();
    if (auto* group = ratingGroup.Get())
        group->SetActive(ratingEnabled_);
    if (!ratingEnabled_)
        return;
    // a tournament match has no opponent at the table
    panel->Initialize(playerScore_, -1);
    // Turns a zero-based index into a count: index 1 means 2 stars earned. The wallet amount is
    // taken as already including them, so a wallet of 5 gives 3 stars before this match, from
    // which the chest starts.
    starsEarned_ = ScoreRatingManager::GetPreviousScoreCompletedIndex(playerScore_) + 1;
    starsBefore_ = Wallet::GetAmount(Consumable::ScoreRatingStar) - starsEarned_;
    if (auto* box = chest.Get()) {
        box->Initialize(starsBefore_);
        chestOpenedSubscription_ =
            box->OnChestOpened().Subscribe([this] { SetChestStep(ChestStep::Opened, CHEST_OPENED_TRIGGER); });
        // After a completed chest, this return from the reward popup is what starts the end
        // animation.
        chestReturnSubscription_ = box->OnReturnFromRewardPopup().Subscribe([this] { StartEndAnimation(); });
    }
    ratingEndedSubscription_ = panel->CompleteAnimationEnded().Subscribe([this] { OnRatingEnded(); });
    starCompletedSubscription_ =
        panel->StarCompletedAnimationEnded().Subscribe([this](int star) { OnStarCompleted(star); });
}

// Gives star i of the rating panel the particle system at index i of the round view in use, and
// aims it at that star's fill image. A star lacking either part is logged and skipped, and the
// others are still bound.
void TournamentEndGamePopup::BindStarsToRoundView(const TournamentEndGamePopupRoundView* view) {
    auto* panel = endGameScoreRating.Get();
    if (panel == nullptr || view == nullptr)
        return;
    for (int i = 0; i < panel->ScoreRatingStarsAmount(); ++i) {
        EndGameScoreRating::StarView& star = panel->scoreRatingStars[static_cast<std::size_t>(i)];
        Engine::UIParticleSystem* particles = nullptr;
        Engine::Image* fill = star.fill.Get();
        if (fill == nullptr || !view->TryGetScoreRatingParticleSystemAt(i, particles)) {
            Common::Log::Exception(Engine::Exception(MISSING_STAR_PARTICLES_MESSAGE));
            continue;
        }
        particles->SetTarget(fill->Owner().GetComponent<Engine::RectTransform>());
        star.fillingUpParticles = Engine::WeakRef<Engine::UIParticleSystem>(particles);
    }
}

// Passes the chest the same before and earned counts that were fixed in InitializeRating, so its
// progress does not depend on later wallet changes.
void TournamentEndGamePopup::OnStarCompleted(int star) {
    if (auto* box = chest.Get())
        box->UpdateProgression(star, starsBefore_, starsEarned_).Forget();
}

// The open button is visible in the Completed step alone, so moving to Closed or Opened hides it
// again.
void TournamentEndGamePopup::SetChestStep(ChestStep step, const char* trigger) {
    chestStep_ = step;
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetTrigger(trigger);
    if (auto* button = openChestButton.Get())
        button->Owner().SetActive(step == ChestStep::Completed);
}

// Does nothing while the skip button is hidden, as it is from Start until PlayRating shows it.
// Both the end of the rating and the final choice call this.
void TournamentEndGamePopup::StopSkipAnimation() {
    if (auto* skip = skipAnimationButton.Get(); skip != nullptr && skip->Owner().ActiveSelf())
        skip->StopSkip(Common::SkipButton::ActionOnStop::Destroy);
}

void TournamentEndGamePopup::OnRatingEnded() {
    StopSkipAnimation();
    // The chest outcome is decided once: after the step has left Rating, a repeated end event goes
    // no further.
    if (chestStep_ != ChestStep::Rating)
        return;
    const int needed = ScoreRatingManager::NStarToCompleteChest();
    // The test for a positive threshold matters because an empty wallet would otherwise satisfy 0
    // >= 0. With 10 needed, 10 stars complete the chest and 9 close it.
    if (needed > 0 && Wallet::GetAmount(Consumable::ScoreRatingStar) >= needed) {
        SetChestStep(ChestStep::Completed, CHEST_COMPLETED_TRIGGER);
        if (auto* button = openChestButton.Get())
            openChestSubscription_ = button->OnClick().Subscribe([this] { OnOpenChest(); });
    } else {
        SetChestStep(ChestStep::Closed, CHEST_CLOSED_TRIGGER);
    }
    if (IsQualification() && RoundOver())
        SetRibbon(round_->IsLocalUserAheadHisOpponent());
    // After a completed chest this call starts nothing, as the step is not Closed; the player has
    // to open the chest or press continue.
    GoOnWhenSettled();
}

// The opening and the rating may finish in either order. Both call this, and the later one passes
// the test. A chest in the Completed or Opened step does not count as settled, since it starts the
// end animation by its own route.
void TournamentEndGamePopup::GoOnWhenSettled() {
    const bool ratingSettled = !ratingEnabled_ || chestStep_ == ChestStep::Closed;
    if (openingDone_ && ratingSettled)
        StartEndAnimation();
}

void TournamentEndGamePopup::OnOpenChest() {
    auto* box = chest.Get();
    if (box == nullptr || box->ChestAlreadyOpened() ||
        Wallet::GetAmount(Consumable::ScoreRatingStar) < ScoreRatingManager::NStarToCompleteChest()) {
        // When the chest cannot be opened no reward popup will return, so the end animation has to
        // be started from here.
        StartEndAnimation();
        return;
    }
    box->TapAndOpenChestAfterLastTap();
}

void TournamentEndGamePopup::Start() {
    BasePopup::Start();
    if (auto* skip = skipAnimationButton.Get())
        skip->Owner().SetActive(false);
    if (auto* button = playButton.Get())
        playSubscription_ = button->OnClick().Subscribe([this] {
            Common::AnalyticsManager::TrackUIInteraction("playButton");
            Choose(Result::Play);
        });
    if (auto* button = homeButton.Get())
        homeSubscription_ = button->OnClick().Subscribe([this] {
            Common::AnalyticsManager::TrackUIInteraction("homeButton");
            Choose(Result::Home);
        });
    if (auto* button = continueButton.Get())
        continueSubscription_ = button->OnClick().Subscribe([this] { OnContinue(); });
}

void TournamentEndGamePopup::Update() {
    // The object is switched when its state differs from the wanted one, not on each update.
    if (auto* hint = continueHint.Get(); hint != nullptr && hint->ActiveSelf() != WaitsForContinue())
        hint->SetActive(WaitsForContinue());
    if (!round_)
        return;
    if (auto* text = timerText.Get())
        text->SetText(Common::TimeSpanView::NiceTimeSpanFormat(round_->EndDateTime() -
                                                               Common::DateTimeNowProvider::GetNow()()));
}

void TournamentEndGamePopup::OnOpened() {
    BasePopup::OnOpened();
    PlayOpening().Forget();
}

// The player's side of the game: his games tick, the rating plays, his score counts up into the round's
// bar; then the round is recorded as seen.
Engine::Task<void> TournamentEndGamePopup::PlayOpening() {
    Engine::WeakRef<TournamentEndGamePopup> self(this);
    // Cancelled with the popup's lifetime. The token is checked after awaits, before members are
    // touched again, because the popup may have been destroyed in the meantime.
    const Engine::CancellationToken token = Common::AliveTokenProvider::Get(this);
    try {
        const IReadOnlyTournamentMatchup* matchup = nullptr;
        const IReadOnlyTournamentUser* local = nullptr;
        const IReadOnlyTournamentUser* opponent = nullptr;
        const bool withMatchup = round_ && round_->TryGetLocalUserMatchup(matchup) &&
                                 matchup->TryGetLocalUserAndOpponent(local, opponent) && local != nullptr &&
                                 opponent != nullptr;
        if (withMatchup) {
            // Held weakly, since the view can disappear during the awaits below.
            Engine::WeakRef<TournamentRoadUserView> view(LocalView());
            // Ticks the boxes of the played games one after another. Those already heading for the
            // completed state are skipped, so games seen earlier are not animated again.
            for (int i = 0; i < local->PlayedGameAmount(); ++i) {
                Checkbox* box = nullptr;
                if (view.Get() != nullptr && view.Get()->TryGetCheckboxAt(i, box) &&
                    box->TargetedState() != Checkbox::State::SuccessfullyCompleted)
                    co_await box->PlayCurrentBecomesSuccessfullyCompletedTransition();
                token.ThrowIfCancellationRequested();
            }
            // Starts the rating without awaiting it, so the stars and the score count run side by
            // side.
            PlayRating();
            const bool qualification = round_->Type() == TournamentRoundType::Qualification;
            const int from = local->GetTotalScoreAtPlayedGameAmount(local->PreviousSeenPlayedGameAmount());
            const int to = local->TotalScore();
            const int goal = opponent->TotalScore();
            const int opponentFrom = opponent->PreviousSeenScore();
            // Kept for PlayOpponentProgression, which measures the opponent against this total.
            localFinalScore_ = to;
            bool localAhead = from >= opponentFrom;
            co_await TournamentTimeline::Ratio(1.0, token, [&](float ratio) {
                // Interpolates, then rounds halves to the even number: from 10 to 13 at ratio 0.5
                // gives 11.5, shown as 12.
                const int shown = TournamentMatchupViewTools::RoundHalfToEven(
                    static_cast<float>(from) + static_cast<float>(to - from) * ratio);
                if (qualification) {
                    if (auto* bar = qualificationBar.Get())
                        bar->SetFillAmount(TournamentMatchupViewTools::Fill(shown, goal));
                    if (auto* v = view.Get())
                        if (auto* text = v->scoreText.Get())
                            text->SetText(fmt::format("{0}/{1}", shown, goal));
                    // Reaching the goal exactly is enough: with a goal of 50, a displayed 50
                    // already brings the victory ribbon, before the count has ended.
                    if (shown >= goal)
                        SetRibbon(true);
                } else {
                    if (auto* v = view.Get())
                        v->SetScore(shown);
                    if (auto* fill = vsFill.Get())
                        fill->SetAnchorMax(
                            TournamentMatchupViewTools::ComputeAnchorMax(opponentFrom, shown, 0.12f));
                    const bool ahead = shown >= opponentFrom;
                    // Both the former and the new side are passed on, and the former is then
                    // updated, so one crossing is reported once and not at each later step.
                    OnSplitChanged(localAhead, ahead);
                    localAhead = ahead;
                }
            });
            // Placed after the count: a cancellation before this point throws past it, and the
            // values are not recorded as seen.
            TournamentManager::UpdateLastSeenValues(round_->Type());
        } else
            PlayRating();
        token.ThrowIfCancellationRequested();
        // Set before GoOnWhenSettled, which tests it. It also releases an end animation that was
        // started early and is waiting for the opening.
        openingDone_ = true;
        GoOnWhenSettled();
    } catch (const Engine::OperationCanceledException&) {
        Common::Log::Info(CANCELLED_MESSAGE);
    }
}

// The settled opening, the chest and the continue button can each ask for the end animation; the
// flag lets the first request through and ignores the rest.
void TournamentEndGamePopup::StartEndAnimation() {
    if (endAnimationStarted_)
        return;
    endAnimationStarted_ = true;
    PlayEndAnimation().Forget();
}

// What the game did to the round beyond the player's side: his next game becomes current, the
// opponent's games and score since last seen fill (the bar flashing when the leader changes), and a round
// that is over shows its outcome.
Engine::Task<void> TournamentEndGamePopup::PlayEndAnimation() {
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetTrigger(ANIMATION_ENDED_TRIGGER);
    const Engine::CancellationToken token = Common::AliveTokenProvider::Get(this);
    try {
        Engine::WeakRef<TournamentEndGamePopup> self(this);
        // A continue press can bring us here while the opening still runs, and both would then
        // move the same boxes and bar. The predicate also ends the wait if the popup is gone,
        // leaving the token check to stop the sequence.
        Engine::Task<void> opening =
            Engine::WaitUntil([self] { return self.Get() == nullptr || self.Get()->openingDone_; }, token);
        co_await opening;
        token.ThrowIfCancellationRequested();
        // An ended round has no next game to mark, so the step and its pause are skipped.
        if (round_ && !RoundOver()) {
            co_await PlayLocalNextCheckboxBecomesCurrent(token);
            co_await Engine::Delay(NEXT_GAME_PAUSE_SECONDS, token);
        }
        // In a qualification the matchup view is inactive, so the opponent's progress is not
        // played there.
        if (auto* view = matchupView.Get(); view != nullptr && view->ActiveInHierarchy())
            co_await PlayOpponentProgression(token);
        token.ThrowIfCancellationRequested();
        if (RoundOver())
            SetRibbon(round_->IsLocalUserAheadHisOpponent());
        // Lets WaitsForContinue become true when there is no bottom bar. A cancelled sequence does
        // not get this far.
        endAnimationDone_ = true;
    } catch (const Engine::OperationCanceledException&) {
        Common::Log::Info(CANCELLED_MESSAGE);
    }
}

Engine::Task<void> TournamentEndGamePopup::PlayLocalNextCheckboxBecomesCurrent(
    Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const IReadOnlyTournamentUser* local = nullptr;
    TournamentRoadUserView* view = LocalView();
    if (view == nullptr || !round_ || !round_->TryGetLocalUser(local) || local == nullptr)
        co_return;
    Checkbox* remembered = nullptr;
    // Scans from the last game back to the first, remembering the lowest box above the completed
    // ones. With boxes 0 and 1 completed out of 5, it remembers 4, 3, then 2, stops at 1 and
    // animates box 2. A box already current ends the search with nothing to do, and if the last
    // box is completed nothing is remembered.
    for (int i = round_->RoundSettings().GameAmount - 1; i >= 0; --i) {
        Checkbox* box = nullptr;
        if (!view->TryGetCheckboxAt(i, box) || box == nullptr)
            continue;
        if (box->TargetedState() == Checkbox::State::Current)
            co_return;
        if (box->TargetedState() == Checkbox::State::SuccessfullyCompleted)
            break;
        remembered = box;
    }
    if (remembered != nullptr)
        co_await remembered->PlayUnavailableBecomesCurrentTransition();
    token.ThrowIfCancellationRequested();
}

Engine::Task<void> TournamentEndGamePopup::PlayOpponentProgression(Engine::CancellationToken token) {
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    if (!round_ || !round_->TryGetLocalUserMatchup(matchup) ||
        !matchup->TryGetLocalUserAndOpponent(local, opponent) || opponent == nullptr)
        co_return;
    token.ThrowIfCancellationRequested();
    Engine::WeakRef<TournamentRoadUserView> other = opponentView;
    for (int i = 0; i < opponent->PlayedGameAmount(); ++i) {
        Checkbox* box = nullptr;
        if (other.Get() != nullptr && other.Get()->TryGetCheckboxAt(i, box) &&
            box->TargetedState() != Checkbox::State::SuccessfullyCompleted)
            co_await box->PlayCurrentBecomesSuccessfullyCompletedTransition();
        token.ThrowIfCancellationRequested();
    }
    // the round as it was when the popup opened: its seen values are those before this game
    const int from = opponent->PreviousSeenScore();
    const int to = opponent->TotalScore();
    // Uses the total stored by the opening; when that is 0 or less, the total in the round copy
    // stands in.
    const int localTotal = localFinalScore_ > 0 ? localFinalScore_ : local->TotalScore();
    // Without a gain in score there is nothing to count, so the one-second timeline is skipped.
    if (to <= from)
        co_return;
    bool localAhead = localTotal >= from;
    co_await TournamentTimeline::Ratio(1.0, token, [&](float ratio) {
        const int shown = TournamentMatchupViewTools::RoundHalfToEven(static_cast<float>(from) +
                                                                      static_cast<float>(to - from) * ratio);
        if (auto* v = other.Get())
            v->SetScore(shown);
        if (auto* fill = vsFill.Get())
            fill->SetAnchorMax(TournamentMatchupViewTools::ComputeAnchorMax(shown, localTotal, 0.12f));
        // The player keeps the lead on a tie. With his total at 30 and the opponent going from 20
        // to 40, the lead changes when 31 or more is shown, not at 30.
        const bool ahead = localTotal >= shown;
        OnSplitChanged(localAhead, ahead);
        localAhead = ahead;
    });
}

// Called at each step of both score counts, and acts when the leader differs from the step before.
// The two user views then get opposite transitions, which are not awaited, so the count goes on
// meanwhile.
void TournamentEndGamePopup::OnSplitChanged(bool localWasAhead, bool localIsAhead) {
    if (localWasAhead == localIsAhead)
        return;
    ++leaderChanges_;
    if (auto* flash = lighting.Get())
        flash->PlayWinnerChangeAnimation();
    if (auto* view = LocalView())
        view->PlayWinnerTransition(localIsAhead).Forget();
    if (auto* view = opponentView.Get())
        view->PlayWinnerTransition(!localIsAhead).Forget();
    // A lead during the count is not enough for the ribbon: the round must be over and its actual
    // result must favour the player.
    if (RoundOver() && localIsAhead && round_->IsLocalUserAheadHisOpponent())
        SetRibbon(true);
}

// Returns early without an enabled rating or while one is playing, so the skip button is not shown
// for nothing.
void TournamentEndGamePopup::PlayRating() {
    auto* panel = endGameScoreRating.Get();
    if (panel == nullptr || !ratingEnabled_ || panel->IsPlaying())
        return;
    // shown before the rating starts: a rating that ends at once stops the skip it has shown
    if (auto* skip = skipAnimationButton.Get())
        skip->Owner().SetActive(true);
    panel->Play().Forget();
}

void TournamentEndGamePopup::SetRibbon(bool victory) {
    ribbonTerm_ = victory ? "VictoryPopup" : "Defeat";
    if (auto* text = titleText.Get()) {
        // Rebinding the title replaces the game number text set by Initialize. The text colour
        // changes for a victory alone; a defeat leaves it as it was.
        Common::LocalizedText::Bind(text, ribbonTerm_, victory ? "VICTORY" : "DEFEAT");
        if (victory)
            text->color = Engine::Color(0.53333336f, 0.2f, 0.0f, 1.0f);
    }
    if (auto* ribbon = titleRibbon.Get())
        ribbon->color = victory ? TournamentUiKit::Gold() : Engine::Color(0.45f, 0.47f, 0.60f, 1.0f);
}

void TournamentEndGamePopup::OnContinue() {
    // a continue before the end animation starts it early; the bottom bar then offers the choice, and
    // without it the continue after the end animation goes on
    if (!endAnimationStarted_) {
        StartEndAnimation();
        return;
    }
    // Refuses the press while the bottom bar offers the choice, while the end animation is
    // unfinished, or once a choice has been made.
    if (!WaitsForContinue())
        return;
    if (auto* button = continueButton.Get())
        button->Owner().SetActive(false);
    Choose(OffersAnotherGame() ? Result::Play : Result::Home);
}

void TournamentEndGamePopup::Choose(Result result) {
    // a game the round would refuse is not offered, whoever asks for it
    if (result == Result::Play && !OffersAnotherGame())
        result = Result::Home;
    // The listeners go first, so no further press or chest event can enter while the popup closes.
    RemoveListeners();
    // The first result wins: if one has already been set, this call changes nothing and does not
    // close again.
    if (!result_->TrySetResult(result))
        return;
    chosen_ = true;
    // leaving while the rating is sped up puts the game's pace back
    StopSkipAnimation();
    Close();
}

void TournamentEndGamePopup::RemoveListeners() {
    // Loops over pointers so that Reset acts on the members themselves and not on copies.
    for (auto* subscription : {&playSubscription_, &homeSubscription_, &continueSubscription_,
                               &openChestSubscription_, &chestOpenedSubscription_, &chestReturnSubscription_,
                               &ratingEndedSubscription_, &starCompletedSubscription_})
        subscription->Reset();
}

void TournamentEndGamePopup::OnDestroy() {
    // Several callbacks capture a raw this, so they are dropped before the rest of the teardown.
    // If a choice was already made, the Home result below has no effect.
    RemoveListeners();
    // the match's end awaits the choice: a popup gone before it answers Home
    result_->TrySetResult(Result::Home);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
