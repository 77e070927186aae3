/*
 * Runs the end-of-match popup as a small state machine from the rating through the star chest and
 * the crowns to the choice. Initialize copies what it needs from the match's outcome and must come
 * before opening, because OnOpened starts the rating it has prepared. Button presses and the
 * events of the rating and the chest then move the step on, and guards on the step ignore those
 * that come late or twice. SetResult ends it by dropping the listeners, answering the waiter and
 * closing.
 */
#include "game/matchflow/EndGamePopup.h"

#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/app/Consumable.h"
#include "game/app/SoundsList.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/matchengine/ChestReward.h"
#include "game/matchengine/EndOfMatchOutcome.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerContainer.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/matchflow/EndGameLeagueViews.h"
#include "game/matchflow/EndGameScoreRating.h"
#include "game/matchflow/LeaderboardReward.h"

namespace Quorvanel::Zolto {

namespace {

using Wallet = Common::ConsumablesManager<Consumable>;

void SetActive(const Engine::WeakRef<Engine::SceneObject>& object, bool active) {
    if (auto* target = object.Get())
        target->SetActive(active);
}

// The side's user and final score; the side's score shows 0 while the rating counts it up.
void FillSide(const Engine::WeakRef<PlayerContainer>& view, const EndOfMatchOutcome::Side* side,
              bool showScore) {
    PlayerContainer* container = view.Get();
    if (container == nullptr)
        return;
    // No such side, as in a match without an opponent: its card is hidden.
    if (side == nullptr) {
        container->Owner().SetActive(false);
        return;
    }
    container->fallbackName = side->isLocalPlayer ? "You" : "Opponent";
    container->ShowFinal(side->user, showScore ? side->score : 0);
}

} // namespace

const Common::TemplateKey& EndGamePopup::TemplateFor(bool hasOpponent, bool playerWon) {
    if (!hasOpponent)
        return SOLO_TEMPLATE;
    return playerWon ? WIN_TEMPLATE : LOSE_TEMPLATE;
}

bool EndGamePopup::IsScoreRatingEnabled() const { return ScoreRatingManager::IsEnabled(); }

EndGamePopup* EndGamePopup::Initialize(GameController& gameController, int leaderboardAddedScore) {
    return Initialize(EndOfMatchOutcome::Of(gameController), leaderboardAddedScore);
}

EndGamePopup* EndGamePopup::Initialize(const EndOfMatchOutcome& outcome, int leaderboardAddedScore) {
    isTutorial_ = outcome.isTutorial;
    isSolo_ = outcome.gameMode == GameMode::Solo;
    isLeagues_ = outcome.isLeagues;
    isVersus_ = outcome.isVersus;
    gameID_ = outcome.gameID;
    startTime_ = outcome.startTime;
    const int playerScore = outcome.player.score;
    // -1 tells the rating panel that there was no opponent, where 0 would be a real score.
    const int opponentScore = outcome.opponent ? outcome.opponent->score : -1;
    const bool rating = IsScoreRatingEnabled();
    FillSide(localPlayer, &outcome.player, !rating);
    // The opponent's final score shows from the start, whether or not the rating is on.
    FillSide(remotePlayer, outcome.opponent ? &*outcome.opponent : nullptr, true);
    SetActive(headerWithStarRating, rating);
    SetActive(headerWithoutStarRating, !rating);
    SetActive(ratingGroup, rating);
    SetActive(buttonLeagueInformationLayer, isLeagues_);
    if (isLeagues_) {
        auto& leagueViews = Common::Slot<IEndGameLeagueViews>::Get();
        if (auto* layer = buttonLeagueInformationLayer.Get())
            leagueViews.AddButtonLayer(*layer);
    }
    if (rating) {
        if (auto* panel = endGameScoreRating.Get()) {
            panel->Initialize(playerScore, opponentScore);
            // The index counts from zero, so index 2 means three stars earned.
            starsEarned_ = ScoreRatingManager::GetPreviousScoreCompletedIndex(playerScore) + 1;
            // Takes the wallet as already holding this match's stars: with 7 held and 3 earned,
            // the chest starts from 4.
            starsBefore_ = Wallet::GetAmount(Consumable::ScoreRatingStar) - starsEarned_;
            if (auto* box = chest.Get())
                box->Initialize(starsBefore_);
            ratingEndedSubscription_ = panel->CompleteAnimationEnded().Subscribe([this] { OnRatingEnded(); });
            starCompletedSubscription_ =
                panel->StarCompletedAnimationEnded().Subscribe([this](int star) { OnStarCompleted(star); });
        }
    }
    // A failing sound is logged and no more, so the popup still reaches its first step.
    try {
        const Common::Sound* sound = outcome.player.isWinner ? SoundsList::Instance().SNDVictory()
                                                             : SoundsList::Instance().SNDDefeat();
        if (sound != nullptr)
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    leaderboardAddedScore_ = leaderboardAddedScore;
    ShowStep(Step::Rating);
    return this;
}

// The result has its own completion source, so the caller resumes at the choice and not at the end
// of the closing.
Engine::Task<EndGamePopup::Result> EndGamePopup::OpenAndWaitResult() {
    BasePopup::OpenAndWaitClose().Forget();
    return taskCompletionSource_.Task();
}

void EndGamePopup::Start() {
    BasePopup::Start();
    // The bar with Home and Play stays hidden until GoToEnd; the skip button waits for OnOpened.
    SetActive(bottomBar, false);
    if (auto* skip = skipAnimationButton.Get())
        skip->Owner().SetActive(false);
    if (auto* button = continueButton.Get())
        continueSubscription_ =
            button->OnContinue().Subscribe([this](Common::ContinueButton&) { OnContinue(); });
    if (auto* button = playButton.Get())
        playSubscription_ = button->OnClick().Subscribe([this] { SetResult(Result::Play, "playButton"); });
    if (auto* button = homeButton.Get())
        homeSubscription_ = button->OnClick().Subscribe([this] { SetResult(Result::Home, "homeButton"); });
    if (auto* box = chest.Get()) {
        chestOpenedSubscription_ = box->OnChestOpened().Subscribe([this] { ShowStep(Step::ChestOpened); });
        chestReturnSubscription_ =
            box->OnReturnFromRewardPopup().Subscribe([this] { GoToLeaderboardRewardDisplay(); });
    }
}

// With the rating off nothing plays here, and the step stays at Rating until the player presses
// continue.
void EndGamePopup::OnOpened() {
    BasePopup::OnOpened();
    if (!IsScoreRatingEnabled())
        return;
    auto* panel = endGameScoreRating.Get();
    if (panel == nullptr)
        return;
    // shown before the rating starts: a rating that ends at once stops the skip it has shown
    if (auto* skip = skipAnimationButton.Get(); skip != nullptr && !isTutorial_)
        skip->Owner().SetActive(true);
    panel->Play().Forget();
}

void EndGamePopup::StopSkipAnimation() {
    if (auto* skip = skipAnimationButton.Get(); skip != nullptr && skip->Owner().ActiveSelf())
        skip->StopSkip(Common::SkipButton::ActionOnStop::Destroy);
}

// Leads on from whichever step is showing. At the crowns it goes to the end; from the rating or
// the chest it goes to the crowns, even with a full chest unopened.
void EndGamePopup::OnContinue() {
    if (step_ == Step::Leaderboard) {
        GoToEnd();
        return;
    }
    if (step_ == Step::End)
        return;
    // The first press skips what is left of the rating and goes to the crowns.
    if (auto* panel = endGameScoreRating.Get(); panel != nullptr && panel->IsPlaying())
        panel->Finish();
    GoToLeaderboardRewardDisplay();
}

void EndGamePopup::OnStarCompleted(int star) {
    if (auto* box = chest.Get())
        box->UpdateProgression(star, starsBefore_, starsEarned_).Forget();
}

void EndGamePopup::OnRatingEnded() {
    // Comes before the step check, so the skip button goes even when the player has already moved
    // on.
    if (!isTutorial_)
        StopSkipAnimation();
    // A rating that ends after the crowns have come must not pull the popup back to the chest.
    if (step_ != Step::Rating)
        return;
    // A chest size of zero or less means there is no chest to fill; without that test any star
    // count would complete it.
    if (Wallet::GetAmount(Consumable::ScoreRatingStar) < ScoreRatingManager::NStarToCompleteChest() ||
        ScoreRatingManager::NStarToCompleteChest() <= 0) {
        ShowStep(Step::ChestClosed);
        return;
    }
    ShowStep(Step::ChestCompleted);
    if (auto* button = openChestButton.Get()) {
        // ShowStep leaves the button alone at ChestCompleted, so it is switched on here.
        button->Owner().SetActive(true);
        openChestSubscription_ = button->OnClick().Subscribe([this] { OnOpenChest(); });
    }
}

// The first press on a full chest opens it. A press on a chest already opened, or one the wallet
// can't fill, leads on to the crowns.
void EndGamePopup::OnOpenChest() {
    auto* box = chest.Get();
    if (box == nullptr)
        return;
    if (!box->ChestAlreadyOpened() &&
        Wallet::GetAmount(Consumable::ScoreRatingStar) >= ScoreRatingManager::NStarToCompleteChest()) {
        box->TapAndOpenChestAfterLastTap();
        return;
    }
    GoToLeaderboardRewardDisplay();
}

void EndGamePopup::GoToLeaderboardRewardDisplay() {
    // The continue button and the return from the chest's reward can both arrive here; the second
    // one changes nothing.
    if (step_ == Step::Leaderboard || step_ == Step::End)
        return;
    ShowStep(Step::Leaderboard);
    ShowLeaguePoints();
    // a solo match has no crowns to show: the same touch leads on to its end, so no touch changes nothing
    if (isSolo_ && !isTutorial_)
        GoToEnd();
}

void EndGamePopup::ShowLeaguePoints() {
    auto* row = rewardsContainer.Get();
    if (row == nullptr)
        return;
    // Solo and tutorial matches keep the row hidden and leave the chest where it stands.
    const bool shown = !isSolo_ && !isTutorial_;
    row->Owner().SetActive(shown);
    if (!shown)
        return;
    row->Initialize(gameID_, leaderboardAddedScore_, startTime_);
    if (auto* box = chest.Get(); box != nullptr && chestPositionOverLeaguePoints)
        if (auto* rect = box->Owner().GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition(*chestPositionOverLeaguePoints);
}

void EndGamePopup::GoToEnd() {
    if (step_ == Step::End)
        return;
    ShowStep(Step::End);
    if (auto* button = continueButton.Get())
        button->Owner().SetActive(false);
    // The tutorial offers no choice and answers Play at once, before the board or the bottom bar
    // can show.
    if (isTutorial_) {
        SetResult(Result::Play, nullptr);
        return;
    }
    // Released before the board loads, so the board's request carries this match to the server; the
    // crowns shown are then the crowns counted.
    if (auto* row = rewardsContainer.Get())
        row->CloseOffer();
    if ((isLeagues_ || isVersus_) && !gameID_.empty())
        LeaderboardsManager::Instance().MarkGameAsSendable(gameID_);
    if (auto* host = leagueBoardHost.Get(); host != nullptr && (isLeagues_ || isVersus_)) {
        // The board takes the place of the stars, and the chest goes with them as a child of the
        // same group.
        SetActive(ratingGroup, false);
        host->SetActive(true);
        if (isLeagues_) {
            Common::Slot<IEndGameLeagueViews>::Get().AddBoard(*host);
            Common::Slot<IEndGameLeagueViews>::Get().ReleaseMovement(*host, LEAGUE_MOVEMENT_DELAY_SECONDS);
        } else {
            Common::Slot<IEndGameLeagueViews>::Get().AddGlobalBoard(*host);
        }
    }
    SetActive(bottomBar, true);
}

void EndGamePopup::ShowStep(Step step) {
    step_ = step;
    // The open button stays on at ChestOpened, where another press leads to the crowns; the other
    // steps hide it.
    if (auto* button = openChestButton.Get(); button != nullptr && step != Step::ChestCompleted)
        button->Owner().SetActive(step == Step::ChestOpened);
}

void EndGamePopup::PlayFromEventButton() { SetResult(Result::Play, nullptr); }

// A null interaction reports nothing to analytics, as for results that come from no button of this
// popup.
void EndGamePopup::SetResult(Result result, const char* interaction) {
    if (interaction != nullptr) {
        try {
            Common::AnalyticsManager::TrackUIInteraction(interaction);
        } catch (const std::exception& failure) {
            Common::Log::Exception(failure);
        }
    }
    // Dropped before the result is set, so no further press or rating event can act on a closing
    // popup.
    RemoveListeners();
    // Only the first result counts, and only that one closes the popup.
    if (taskCompletionSource_.TrySetResult(result))
        Close();
}

// The callbacks hold a bare this, so OnDestroy has to come through here as well.
void EndGamePopup::RemoveListeners() {
    for (auto* subscription : {&continueSubscription_, &playSubscription_, &homeSubscription_,
                               &openChestSubscription_, &chestOpenedSubscription_, &chestReturnSubscription_,
                               &ratingEndedSubscription_, &starCompletedSubscription_})
        subscription->Reset();
}

void EndGamePopup::OnDestroy() {
    RemoveListeners();
    // Has no effect when the player has already chosen.
    taskCompletionSource_.TrySetResult(Result::Home);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
