/*
 * Takes a finished match from its last score to the next screen. Start builds a shared sequence
 * and launches Run, which first closes the books without waiting and then awaits the animations,
 * popups and ad one at a time. The steps share the sequence's fields: ComputeXp settles the XP and
 * whether progression is usable, CloseTheBooks takes the outcome and the ranks, and the last steps
 * read those copies instead of the controller. The controller can vanish during a wait, so Run and
 * its helpers check Alive between waits and stop when it answers false.
 */
#include "game/matchflow/EndOfMatchSequence.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rateus/RateUs.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/SkipButton.h"
#include "game/app/FlashOfferPopups.h"
#include "game/app/HomeScreenRoute.h"
#include "game/app/NotifsManager.h"
#include "game/app/UserDatas.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/home/XpBonusManager.h"
#include "game/leagues/DoubleCrownsPeriodExpiredPopup.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/matchengine/EndOfMatchOutcome.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchflow/EndGamePopup.h"
#include "game/rewards/CongratsLevelPopup.h"
#include "game/rewards/LevelUpPopup.h"
#include "game/rewards/ZoltoXPCalculator.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentRound.h"
#include "game/tournament/TournamentUnlockPopupTemplate.h"

#include <fmt/format.h>

#include <cmath>

namespace Quorvanel::Zolto {

namespace {

// Polling interval of the wait in PresentXp, not a total: the wait lasts as long as an overlay
// stays on screen.
constexpr double WAIT_FOR_OVERLAYS_SECONDS = 0.05;
constexpr double BEFORE_INTERSTITIAL_SECONDS = 1.0;
// The XP of a card won in all thirteen boxes.
constexpr Common::Bound<int> PERFECT_BONUS{"perfectBonus", 20, 0, 100'000};
constexpr const char* TUTORIAL_OFFER_ENABLED_KEY = "tutorialCompletedOfferPopupEnabled";

Common::PlayerProgressionManager& Progression() { return Common::PlayerProgressionManager::Instance(); }

// The state is tested first, so IsUnlocked is asked only of an initialized manager; before that
// the tournament counts as locked.
bool TournamentIsUnlocked() {
    return TournamentManager::GetInitializationState() == Common::InitializationState::Initialized &&
           TournamentManager::IsUnlocked();
}

// The interstitial's rules are evaluated under a guard: a failure answers FailedToLoad, so the
// end never stops on an ad.
Engine::Task<Common::AdShowRequestResult> ShowInterstitial(std::string placement) {
    try {
        co_return co_await Common::AdsManager::TryShowInterstitialAd(placement, 0);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    co_return Common::AdShowRequestResult::FailedToLoad;
}

// Not awaited: its failure is logged and never touches the end of the match.
Engine::Task<void> FetchRemoteConfigInBackground() {
    try {
        co_await Common::RemoteConfigManager::Fetch();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

// One event serves all sequences. It is built on first use, so an observer may subscribe through
// StepReached before any match has ended.
Engine::Event<EndOfMatchStep>& StepReachedEvent() {
    static Engine::Event<EndOfMatchStep> reached;
    return reached;
}

// Without a UI root there is no button to wait for, so the loop in PresentXp is not held up by a
// missing root.
bool SkipButtonOnScreen() {
    Engine::RectTransform* root = Common::UIManager::Root();
    return root != nullptr && root->Owner().GetComponentInChildren<Common::SkipButton>(false) != nullptr;
}

// The prefix keeps the two sides apart in one parameter set: "player" gives player_score and
// player_used_rolls, "opponent" gives opponent_score and opponent_used_rolls.
void AddSideParameters(Common::AnalyticsParameters& parameters, const char* prefix,
                       const PlayerController& side) {
    const std::string p = prefix;
    parameters[p + "_score"] = static_cast<std::int64_t>(side.GetScore());
    parameters[p + "_used_rolls"] = static_cast<std::int64_t>(side.GetUsedRolls());
    parameters[p + "_used_free_rolls"] = static_cast<std::int64_t>(side.GetUsedFreeRolls());
    parameters[p + "_used_extra_rolls"] = static_cast<std::int64_t>(side.GetUsedExtraRolls());
    parameters[p + "_used_ads_rolls"] = static_cast<std::int64_t>(side.GetUsedAdsRolls());
}

} // namespace

bool EndOfMatchSequence::ShouldFetchRemoteConfig(int normalEndedGameCount) {
    const float n = static_cast<float>(normalEndedGameCount);
    const float a = std::sqrt(n) - 1.1f;
    const float b = std::sqrt(n - 1.0f) - 1.1f;
    return a > 0.0f && b > 0.0f && std::floor(b) < std::floor(a);
}

// The game mode and the presence of an opponent are copied here because later steps need them when
// the controller may already be destroyed.
EndOfMatchSequence::EndOfMatchSequence(GameController& controller, const MatchFlowAnswers& answers)
    : controller_(&controller),
      answers_(answers),
      gameMode_(controller.GetGameMode()),
      hasOpponent_(controller.opponent != nullptr) {}

// A controller that already counts as ended gets no second sequence, so its XP and counters are
// not recorded twice.
void EndOfMatchSequence::Start(GameController& controller, const MatchFlowAnswers& answers) {
    if (controller.GameIsEnded())
        return;
    // The constructor is private, which rules out std::make_shared; the shared pointer then goes
    // to Run as its owner.
    auto sequence = std::shared_ptr<EndOfMatchSequence>(new EndOfMatchSequence(controller, answers));
    Run(std::move(sequence)).Forget();
}

// True while the controller exists, and from the moment the sequence itself leaves the match
// screen. It therefore does not promise that controller_ can be dereferenced: code that can run
// after the last level's congratulations must test controller_ itself, as EndTournament does.
bool EndOfMatchSequence::Alive() const { return static_cast<bool>(controller_) || leftTheMatchScreen_; }

// The by-value parameter lives in the coroutine's frame and keeps the sequence alive across every
// suspension, so the reference self stays valid until Run ends, on whichever path.
Engine::Task<void> EndOfMatchSequence::Run(std::shared_ptr<EndOfMatchSequence> sequence) {
    EndOfMatchSequence& self = *sequence;
    self.blocker_.emplace();
    self.Reach(EndOfMatchStep::BlockTouches);
    // The callback captures a raw pointer on purpose: a shared one would let the stored callback
    // keep the sequence, and with it the input block, alive. Resetting an already empty blocker
    // does nothing.
    self.controllerDestroyed_ =
        self.controller_->Destroyed().Subscribe([raw = sequence.get()] { raw->blocker_.reset(); });
    try {
        // Runs without suspending, so the match is recorded before the first animation is awaited.
        // Alive is checked only after the next wait, which also covers a controller destroyed by a
        // GameEnded listener.
        self.CloseTheBooks();
        co_await self.AwaitScoreFlight(EndOfMatchStep::ScoreFlight);
        if (!self.Alive())
            co_return;
        co_await self.PresentXp();
        if (!self.Alive())
            co_return;
        // previousRank_ and newRank_ are filled in only when progression is usable, hence the
        // order of the tests. A debug match shows no level-up even if unrewarded levels are
        // pending.
        if (self.progressionUsable_ && !self.isDebug_ && self.newRank_ > self.previousRank_) {
            self.Reach(EndOfMatchStep::LevelUpLoop);
            const bool goOn = co_await self.LevelUpLoop();
            if (!goOn || !self.Alive())
                co_return;
        }
        // Waits a second time because the XP animation and the level popups lie in between, and a
        // flight may be under way again by now.
        co_await self.AwaitScoreFlight(EndOfMatchStep::ScoreFlightAgain);
        if (!self.Alive())
            co_return;
        self.Reach(EndOfMatchStep::Pause);
        co_await Engine::Delay(BEFORE_INTERSTITIAL_SECONDS);
        if (!self.Alive())
            co_return;
        co_await self.ShowEndInterstitial();
        if (!self.Alive())
            co_return;
        // False means that the mode already led the player on, as a tournament does, or that the
        // controller went away; the end popup must not open in either case.
        if (!co_await self.EndByMode())
            co_return;
        co_await self.ShowEndPopupAndLeadOn();
    } catch (...) {
        // What was recorded stays recorded; the input block goes with the sequence.
        Common::Log::Exception(Engine::Exception("The end of the match stopped", std::current_exception()));
    }
}

// Records everything in one go, and the order matters: winners are set before GameEnded is raised
// and before the outcome is taken, the outcome is taken before the stopwatch is reset, and the
// counters are raised before the leaderboard step reads them.
void EndOfMatchSequence::CloseTheBooks() {
    GameController& controller = *controller_;
    Reach(EndOfMatchStep::HideBanner);
    Common::AdsManager::HideBanner();
    Reach(EndOfMatchStep::ClearRunningMatch);
    controller.MarkGameEnded();
    UserDatas::ClearGameSave(gameMode_);
    PlayerController& player = *controller.Player();
    const int playerScore = player.GetScore();
    const int opponentScore = hasOpponent_ ? controller.opponent->GetScore() : 0;
    Reach(EndOfMatchStep::Winners);
    // Both comparisons accept equality, so 210 against 210 makes both sides winners. Without an
    // opponent the player is measured against 0, so any score from 0 up wins.
    player.SetIsWinner(playerScore >= opponentScore);
    if (hasOpponent_)
        controller.opponent->SetIsWinner(opponentScore >= playerScore);
    // The XP is granted (and saved) before anything else can save the store: the running match is
    // already cleared, and a save between the two would lose the match's XP on a crash. The listeners
    // of GameEnded (missions) save their own progress.
    Reach(EndOfMatchStep::IsDebug);
    // A match without a single saved combination is treated as a debug one: it earns no XP and
    // skips the XP animation and the level-ups, but it is still counted and tracked below.
    isDebug_ = player.GetSavedCombinationsCount() == 0;
    try {
        ComputeXp();
    } catch (const std::exception& failure) {
        // the match still ends for its listeners; it earns no XP
        Common::Log::Exception(failure);
        // Clearing the flag makes the later steps skip the ranks, the XP animation and the
        // level-up loop, so none of them works with half-computed values.
        progressionUsable_ = false;
        finalXp_ = 0;
    }
    Reach(EndOfMatchStep::GameEnded);
    controller.RaiseGameEnded();
    // A listener may have destroyed the controller. Returning here leaves outcome_ at its
    // defaults, which is harmless because Run stops at its next Alive check.
    if (!controller_)
        return;
    outcome_ = EndOfMatchOutcome::Of(controller);
    RecordAnalyticsAndCounters();
    RegisterWithLeaderboards();
    if (progressionUsable_) {
        Reach(EndOfMatchStep::Ranks);
        // The starting point is the last level rewarded, not the rank before this match, so a
        // level reached earlier but never presented is caught up now. The new rank must be read
        // after ComputeXp has added the XP.
        previousRank_ = Progression().LastLevelRewarded();
        newRank_ = Progression().GetPlayerProgressionForXp(-1).Current.Rank;
    }
}

// Works out the match's XP in two stages: the raw amount from the cards or the mode, then the
// final amount with the bonus. The raw amount is kept even when nothing is granted, because
// PresentXp shows its parts separately.
void EndOfMatchSequence::ComputeXp() {
    GameController& controller = *controller_;
    const auto& playerBoxes = controller.Player()->GetSavedCombinations();
    Reach(EndOfMatchStep::MatchXp);
    if (hasOpponent_) {
        const auto& opponentBoxes = controller.opponent->GetSavedCombinations();
        try {
            xps_ = ZoltoXPCalculator::CalculateXPForPlayer(&playerBoxes, &opponentBoxes,
                                                           controller.xpPerCategoryWonOrEquals,
                                                           Common::BoundedReader::GetInt(PERFECT_BONUS));
            // Fills the list of won combinations that the XP animation receives; it stays empty
            // without an opponent or when the calculation throws.
            ZoltoXPCalculator::TryGetWonCombinations(&playerBoxes, &opponentBoxes, wonCombinations_);
        } catch (const std::exception& failure) {
            // A card without every box (a match ended by tools) earns nothing rather than ending the end.
            Common::Log::Warning(std::string("No XP for an incomplete card: ") + failure.what());
            xps_ = {0, 0};
            wonCombinations_.clear();
        }
    } else {
        // Without an opponent there are no boxes to compare: the XP depends on the game mode alone
        // and the other part is 0.
        xps_ = {ZoltoXPCalculator::CalculateXPForPlayerNoOpponent(gameMode_), 0};
    }
    gameXpWithPerfect_ = xps_.Total();
    auto& progression = Progression();
    // Progression that is enabled but has no levels counts as unusable, since there would be no
    // rank to read.
    progressionUsable_ = progression.IsEnabled() && !progression.Levels().empty();
    Reach(EndOfMatchStep::FinalXp);
    finalXp_ = 0;
    xpBonus_ = XpBonusManager::OfferedBonus(controller.XpBonus());
    // At the top level, or in a debug match, finalXp_ keeps the 0 set above. AddXp is still called
    // with that 0 as long as progression is usable.
    if (progressionUsable_ && !progression.IsLevelMax() && !isDebug_)
        finalXp_ = XpBonusManager::GetFinalXp(gameXpWithPerfect_, xpBonus_);
    if (progressionUsable_)
        progression.AddXp(finalXp_);
}

void EndOfMatchSequence::RecordAnalyticsAndCounters() {
    GameController& controller = *controller_;
    PlayerController& player = *controller.Player();
    Reach(EndOfMatchStep::AnalyticsParameters);
    Common::AnalyticsParameters parameters;
    parameters[GameController::SUCCESS_PARAM] = player.IsWinner();
    AddSideParameters(parameters, "player", player);
    if (hasOpponent_)
        AddSideParameters(parameters, "opponent", *controller.opponent);
    if (gameMode_ == GameMode::Tournament) {
        Reach(EndOfMatchStep::TournamentRegistration);
        // The finished game is registered here, before any popup, so EndTournament later looks for
        // a round with this result already handed in.
        TournamentManager::TryRegisterGame(player.GetState());
    }
    // Read before the stopwatch is reset at the end of this method. A controller without a
    // stopwatch reports 0 seconds rather than skipping the event.
    const double playTime =
        controller.GetStopwatch() != nullptr ? controller.GetStopwatch()->ElapsedSeconds() : 0.0;
    Reach(EndOfMatchStep::LevelComplete);
    Common::AnalyticsManager::TrackLevelCompleteEvent(controller.LevelName(), playTime, parameters);
    Reach(EndOfMatchStep::LifeCycle);
    Common::CurrentUserLifeCycleManager::IncrementPlayTimeTodayOnGameEnded(static_cast<float>(playTime));
    Common::CurrentUserLifeCycleManager::AddEndedGameCount(ToString(gameMode_), 1);
    // Read after AddEndedGameCount, so the test below works on the updated counters: totals such
    // as 10, 20 and 30 send the event, 11 to 19 do not.
    const int globalEnded = Common::CurrentUserLifeCycleManager::GetCurrent().GlobalEndedGameCount();
    if (globalEnded % 10 == 0)
        Common::AnalyticsManager::TrackGamePlayedEvent(globalEnded);
    if (auto* stopwatch = controller.GetStopwatch())
        stopwatch->Reset();
}

// Only normal matches against an opponent are registered. For the others the added score stays 0,
// and that 0 is what the end popup receives.
void EndOfMatchSequence::RegisterWithLeaderboards() {
    leaderboardAddedScore_ = 0;
    if (!hasOpponent_ || gameMode_ != GameMode::Normal)
        return;
    Reach(EndOfMatchStep::Leaderboards);
    GameController& controller = *controller_;
    leaderboardAddedScore_ = LeaderboardsManager::Instance().RegisterGame(
        controller.GameID().value_or(""), controller.Player()->GetState(), controller.opponent->GetState());
    // This count already includes the match just ended, because RecordAnalyticsAndCounters ran
    // first. Swapping the two calls would shift the fetch by one match.
    const int normalEnded =
        Common::CurrentUserLifeCycleManager::GetCurrent().GetEndedGameCount(ToString(GameMode::Normal));
    if (ShouldFetchRemoteConfig(normalEnded)) {
        Common::Log::Info(
            fmt::format("Fetching remote config because the user has played {0} normal games.", normalEnded));
        FetchRemoteConfigInBackground().Forget();
    }
}

// Waits for the score animation only if one is registered; otherwise it completes at once. The
// completion source is filled in by the Try call, so its task must not be awaited when that call
// answers false.
Engine::Task<void> EndOfMatchSequence::AwaitScoreFlight(EndOfMatchStep step) {
    Reach(step);
    Engine::TaskCompletionSource<bool> flight;
    if (GameScreenUtils::TryGetAnimationTaskCompletionSource(flight))
        co_await flight.Task();
}

Engine::Task<void> EndOfMatchSequence::PresentXp() {
    Reach(EndOfMatchStep::Xp);
    // With no XP to present, the backdrop is still captured, so the popups that follow find it on
    // this path too.
    if (!progressionUsable_ || isDebug_) {
        co_await CaptureBackdrop();
        co_return;
    }
    GameController& controller = *controller_;
    const std::string& xpBonus = xpBonus_;
    // The part that the bonus adds on top of the raw XP. If the match gave 100 in all and the
    // final amount is 200, this part is 100, and the animation gets it apart from the game and
    // perfect parts.
    const int multiplierPart = finalXp_ - gameXpWithPerfect_;
    Common::Log::Info(
        fmt::format("OnGameEnd:: finalXp : {0}, gameXp: {1}, perfect: {2}, xp bonus \"{3}\" "
                    "(multiplied part of perfect + game bonus)= {4}",
                    finalXp_, xps_.gameXp, xps_.perfectXp, xpBonus, multiplierPart));
    co_await GameScreenUtils::PlayXPAnimation(*controller.Player(), xps_.gameXp, multiplierPart,
                                              xps_.perfectXp, xpBonus, !controller.IsTutorial(),
                                              wonCombinations_);
    // Polls until the mission notifications and the skip button are gone, so that they are not
    // caught in the backdrop captured below. Alive comes first in the condition, so a destroyed
    // controller ends the loop even if an overlay stays.
    while (Alive() && (Common::MissionsManager::HasNotificationsOnScreen() || SkipButtonOnScreen()))
        co_await Engine::Delay(WAIT_FOR_OVERLAYS_SECONDS);
    if (!Alive())
        co_return;
    co_await CaptureBackdrop();
}

Engine::Task<void> EndOfMatchSequence::CaptureBackdrop() {
    if (Common::BaseScreen* screen = Common::UIManager::CurrentScreen())
        co_await screen->Capture(true, true);
}

// Presents each level after the last rewarded one, in ascending order: from rank 3 to rank 5 it
// shows 4 and then 5. Stopping midway answers false, and Run then ends without the ad or the end
// popup.
Engine::Task<bool> EndOfMatchSequence::LevelUpLoop() {
    for (int level = previousRank_ + 1; level <= newRank_; ++level) {
        if (!co_await PresentLevel(level))
            co_return false;
        if (!Alive())
            co_return false;
    }
    co_return true;
}

Engine::Task<bool> EndOfMatchSequence::PresentLevel(int level) {
    // A fresh context per level: every event sent while it is presented carries the level.
    const auto context = std::make_unique<int>(level);
    Common::AnalyticsManager::SetContextualParameters(context.get(),
                                                      {{"xp_level", static_cast<std::int64_t>(level)}});
    // The address of context identifies the parameters. This guard is declared after context and
    // so is destroyed before it, which clears the entry while its key still exists, on early
    // returns and exceptions too.
    struct ClearContext {
        const void* key;
        ~ClearContext() { Common::AnalyticsManager::ClearContextualParameters(key); }
    } clear{context.get()};
    co_await LevelUpPopup::Show(level, LevelUpOpeningContext::EndGame);
    if (!Alive())
        co_return false;
    co_await Common::RateUs::TryDisplayUI();
    if (!Alive())
        co_return false;
    co_await Common::Slot<FlashOfferPopups>::Get().TryToOpenFlashOfferPopups(
        GameFlowLocation::AfterEndGameRewards);
    if (!Alive())
        co_return false;
    // The cheap test of the features' answers comes first. The popup is offered at most until it
    // has been displayed once, so when two levels are gained together the second one normally
    // passes over this block.
    if (answers_.TournamentUnlockPopupAvailable() &&
        !Common::UnlockPopup::HasBeenDisplayed(TournamentUnlockPopupTemplate::TEMPLATE_PATH) &&
        TournamentIsUnlocked()) {
        auto* popup =
            Common::UIManager::AddPopup<Common::UnlockPopup>(TournamentUnlockPopupTemplate::TEMPLATE_PATH);
        const auto answer = co_await popup->OpenAndWaitClose(Common::UnlockPopup::Mode::ViewAndCloseButtons);
        // Done whichever button was pressed and before the answer is acted on, so the tournament
        // page never opens while the round type is still None.
        if (TournamentManager::GetCurrentRoundType() == TournamentRoundType::None)
            TournamentManager::ForceNextStep();
        if (answer == Common::UnlockPopup::Result::View) {
            co_await GoHome(HomeScreenPage::Tournament);
            co_return false;
        }
        // Any other answer ends the whole sequence: Run catches the exception and logs it.
        if (answer != Common::UnlockPopup::Result::Close)
            throw Engine::NotImplementedException(
                fmt::format("Not handled case: {0}", static_cast<int>(answer)));
        if (!Alive())
            co_return false;
    }
    if (!CongratsLevelPopup::HasBeenDisplayed() && TournamentIsUnlocked() && Progression().IsLevelMax()) {
        co_await CongratsLevelPopup::Show();
        if (!Alive())
            co_return false;
        // This route destroys the match screen and its controller; the rest of the end goes on
        // above the home screen with the outcome taken when the books closed.
        leftTheMatchScreen_ = true;
        co_await GoHome(HomeScreenPage::Tournament);
    }
    co_return true;
}

// Normal matches use the plain placement name, while the other modes append their own name to it.
// The tracking event and the offer follow only when the ad was really shown; a refused or failed
// ad simply lets the sequence continue.
Engine::Task<void> EndOfMatchSequence::ShowEndInterstitial() {
    const std::string placementID = gameMode_ == GameMode::Normal
                                        ? std::string("EndGame_Interstitial")
                                        : "EndGame_Interstitial_" + ToString(gameMode_);
    Reach(EndOfMatchStep::Interstitial);
    const auto result = co_await ShowInterstitial(placementID);
    if (result != Common::AdShowRequestResult::Success || !Alive())
        co_return;
    Common::AnalyticsManager::TrackDesignEvent("back_from_interstitial_game_end",
                                               {{"ad_placement", placementID}});
    co_await Common::Slot<FlashOfferPopups>::Get().TryToOpenFlashOfferPopups(
        GameFlowLocation::AfterInterstitialAds);
}

// Answers whether the common ending, the end popup, is still to come. Solo has no step of its own,
// a normal match may first show the missions popup, and a tournament leads the player on by
// itself.
Engine::Task<bool> EndOfMatchSequence::EndByMode() {
    switch (gameMode_) {
        case GameMode::Tournament:
            Reach(EndOfMatchStep::ByMode);
            co_await EndTournament();
            co_return false;
        case GameMode::Normal:
            Reach(EndOfMatchStep::ByMode);
            co_await Common::MissionsManager::Instance().ShowMissionsUnlockedPopupIfDue();
            co_return Alive();
        case GameMode::Solo:
            co_return true;
    }
    co_return true;
}

Engine::Task<void> EndOfMatchSequence::EndTournament() {
    TournamentRound round;
    // controller_ is tested on its own because after the last level's congratulations Alive is
    // true with no controller left. The popup is then skipped and the tournament page opens
    // directly.
    if (controller_ && TournamentManager::TunnelEnabled() &&
        TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round)) {
        const auto answer = co_await answers_.ShowTournamentEndGamePopup(*controller_, round);
        if (!Alive())
            co_return;
        // Play leads to another match only if the round is still open and a screen could be
        // opened. In every other case control falls through to the home screen's tournament page.
        if (answer == TournamentEndGameResult::Play &&
            !round.IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner()) {
            if (co_await answers_.OpenTournamentGameScreen()) {
                CloudSaveManager::SyncToCloud();
                co_return;
            }
        }
    }
    answers_.TellNoLongerChainingGames();
    co_await GoHome(HomeScreenPage::Tournament);
}

// Reads outcome_ and the copied fields only, because it can run above the home screen after the
// controller is gone. The popup's answer is kept while further popups are shown and is acted on
// last.
Engine::Task<void> EndOfMatchSequence::ShowEndPopupAndLeadOn() {
    const bool playerWon = outcome_.player.isWinner;
    Reach(EndOfMatchStep::EndPopup);
    auto* popup =
        Common::UIManager::AddPopup<EndGamePopup>(EndGamePopup::TemplateFor(hasOpponent_, playerWon));
    const auto result = co_await popup->Initialize(outcome_, leaderboardAddedScore_)->OpenAndWaitResult();
    if (!Alive())
        co_return;
    // A tie counts as a win here too, so the rating request can follow it.
    if (playerWon) {
        Reach(EndOfMatchStep::RateUs);
        co_await Common::RateUs::TryDisplayUI();
        if (!Alive())
            co_return;
    }
    const bool tutorial = outcome_.isTutorial;
    if (tutorial && !UserDatas::TutorialCompletedOfferAlreadyOpened() &&
        Common::RemoteConfigManager::GetBool(TUTORIAL_OFFER_ENABLED_KEY)) {
        Reach(EndOfMatchStep::TutorialOffer);
        co_await answers_.ShowTutorialCompletedOffers();
        if (!Alive())
            co_return;
    }
    // This answer takes precedence over the end popup's: a player who pressed Play but then chose
    // the tournament goes to the tournament page.
    const bool goToTournament = co_await ShowDoubleCrownsExpiredIfOver();
    if (!Alive())
        co_return;
    Reach(EndOfMatchStep::WhereToGo);
    if (goToTournament) {
        co_await GoHome(HomeScreenPage::Tournament);
        Reach(EndOfMatchStep::Ended);
        co_return;
    }
    switch (result) {
        case EndGamePopup::Result::Home:
            co_await GoHome(HomeScreenPage::Main);
            Reach(EndOfMatchStep::Ended);
            co_return;
        case EndGamePopup::Result::Play: {
            // This screen change (after the tutorial too: its end popup answers Play, and the
            // player's first ordinary match follows at once) destroys the controller: from here on the
            // sequence needs none of it.
            if (gameMode_ == GameMode::Solo) {
                // When no solo screen can be opened the player is sent home, so the sequence never
                // leaves them on the finished match.
                if (!co_await answers_.OpenSoloGameScreen()) {
                    Common::Log::Warning("No solo game screen to open: going home");
                    co_await GoHome(HomeScreenPage::Main);
                    Reach(EndOfMatchStep::Ended);
                    co_return;
                }
            } else {
                co_await Common::UIManager::SetScreen<GameScreen>(GameScreen::TEMPLATE_PATH);
            }
            // Reached only once the new screen has been set; the ways home above return before it.
            CloudSaveManager::SyncToCloud();
            Reach(EndOfMatchStep::Ended);
            co_return;
        }
    }
    throw Engine::NotImplementedException(fmt::format("Not handled case: {0}", static_cast<int>(result)));
}

// Shows the popup only when the bonus applied at the match's start, the period is no longer
// running and the next one lies ahead. If the next period is two hours away the popup opens; with
// a delay of zero or less it does not.
Engine::Task<bool> EndOfMatchSequence::ShowDoubleCrownsExpiredIfOver() {
    const auto startTime = outcome_.startTime;
    if (!outcome_.isLeagues || !startTime ||
        !DoubleCrownsPeriodManager::ShouldApplyDoubleCrownsBonus(*startTime))
        co_return false;
    std::chrono::system_clock::duration delayUntilNext{};
    const bool onGoing = DoubleCrownsPeriodManager::IsDoubleCrownsPeriodOnGoing(delayUntilNext);
    if (onGoing || delayUntilNext <= std::chrono::system_clock::duration::zero())
        co_return false;
    Reach(EndOfMatchStep::DoubleCrownsExpired);
    auto* popup = Common::UIManager::AddPopup<DoubleCrownsPeriodExpiredPopup>(
        DoubleCrownsPeriodExpiredPopup::TEMPLATE_PATH);
    const auto result = co_await popup->Initialize()->OpenAndWaitResult();
    if (!Alive())
        co_return false;
    NotifsManager* notifications = nullptr;
    // The authorization request follows whichever answer the popup gave, and comes before the
    // caller changes the screen.
    if (NotifsManager::TryGetInstance(notifications))
        co_await notifications->RequestAuthorizationIfNeededAndRulesApply("DoubleCrownExpired");
    co_return result == DoubleCrownsPeriodExpiredPopup::Result::Tournament;
}

Engine::EventSource<EndOfMatchStep>& EndOfMatchSequence::StepReached() { return StepReachedEvent(); }

// Observers are called synchronously, inside the step. Most steps are announced before their work
// starts, whereas Ended comes after the screen change.
void EndOfMatchSequence::Reach(EndOfMatchStep step) { StepReachedEvent().Invoke(step); }

// The single way home for all endings. It replaces the match screen, so the controller must not be
// used after it.
Engine::Task<void> EndOfMatchSequence::GoHome(HomeScreenPage page) {
    HomeScreenTargetParams target;
    target.page = page;
    co_await HomeScreenRoute::GoToHomeScreen(target, false);
}

} // namespace Quorvanel::Zolto
