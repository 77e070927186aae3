#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "framework/widgets/SkipButton.h"
#include "game/matchflow/MatchFlowAnswers.h"
#include "game/tournament/TournamentRound.h"

#include <memory>
#include <optional>

namespace Quorvanel::Zolto {

class ChestReward;
class EndGameScoreRating;
class GameController;
class TournamentEndGamePopupRoundView;
class TournamentMatchupProgressBarLighting;
class TournamentRoadUserView;

// The end of a tournament game: what the game did to the player's round (his games, the qualification
// bar or the versus bar, the opponent's progress since last seen), the time left and the next game's
// number, then the choice of playing on or going home. Once the player's side and the rating have played
// (and a full star chest has been opened), the rest of the round plays by itself. A round that is over, or
// one whose games the player has all played, offers no choice: once everything has played, the popup says
// "Touch to Continue" and one touch goes home (over, the title has turned to victory or defeat). The
// result is the first choice made, or Home when the popup goes away before any.
class TournamentEndGamePopup : public Common::BasePopup {
public:
    using Result = TournamentEndGameResult;

    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentEndGamePopup"};
    static constexpr const char* GAME_ID_PARAM = "GAME_ID";
    static constexpr const char* SHOW_BOTTOMBAR_ANIMATION_BOOL = "ShowBottomBar";
    static constexpr const char* CANCELLED_MESSAGE = "Progress animation has been cancelled";
    static constexpr const char* CHEST_COMPLETED_TRIGGER = "GoToChestCompleted";
    static constexpr const char* CHEST_OPENED_TRIGGER = "GoToChestOpened";
    static constexpr const char* CHEST_CLOSED_TRIGGER = "GoToChestClosed";
    static constexpr const char* ANIMATION_ENDED_TRIGGER = "GoToAnimationEnded";
    static constexpr double NEXT_GAME_PAUSE_SECONDS = 0.5;
    static constexpr const char* MISSING_STAR_PARTICLES_MESSAGE =
        "Missing ScoreRatingStar on endGameScoreRating or ParticleSystem on current currentRoundView "
        "resulting to an invalid setup. Action: ensure all is setup";

    // Where the star chest stands: filling with the rating, short of full, full and waiting for taps, open.
    enum class ChestStep { Rating, Closed, Completed, Opened };

    Engine::WeakRef<Engine::Button> playButton;
    Engine::WeakRef<Engine::Button> homeButton;
    Engine::WeakRef<Engine::Button> continueButton;
    // The words shown while a touch of the continue area goes on.
    Engine::WeakRef<Engine::SceneObject> continueHint;
    Engine::WeakRef<Engine::SceneObject> bottomBar;
    Engine::WeakRef<Engine::Text> timerText;
    Engine::WeakRef<Engine::Text> playButtonCounterText;
    Engine::WeakRef<Engine::Text> titleText;
    Engine::WeakRef<Engine::Image> titleRibbon;
    Engine::WeakRef<Engine::Text> matchScoreText;
    Engine::WeakRef<TournamentRoadUserView> localUserView;
    Engine::WeakRef<TournamentRoadUserView> qualificationUserView;
    Engine::WeakRef<TournamentRoadUserView> opponentView;
    Engine::WeakRef<Engine::Image> qualificationBar;
    Engine::WeakRef<Engine::SceneObject> qualificationView;
    Engine::WeakRef<Engine::SceneObject> matchupView;
    // The particle systems of the two views, one per rating star.
    Engine::WeakRef<TournamentEndGamePopupRoundView> qualificationRoundView;
    Engine::WeakRef<TournamentEndGamePopupRoundView> matchupRoundView;
    Engine::WeakRef<Engine::RectTransform> vsFill;
    // Flashes when the leader of the versus bar changes.
    Engine::WeakRef<TournamentMatchupProgressBarLighting> lighting;
    Engine::WeakRef<Engine::SceneObject> ratingGroup;
    Engine::WeakRef<EndGameScoreRating> endGameScoreRating;
    Engine::WeakRef<ChestReward> chest;
    Engine::WeakRef<Engine::Button> openChestButton;
    // Shown while the rating plays: a touch speeds it up until it ends, then the button goes.
    Engine::WeakRef<Common::SkipButton> skipAnimationButton;

    void Initialize(GameController& gameController, const TournamentRound& round);
    // The player's choice; Home when the popup is destroyed first.
    Engine::Task<Result> WaitResult() const { return result_->Task(); }
    bool ShowBottomBar() const;
    // The parameter "GAME_ID" of the title, in decimal.
    const std::string& GameId() const { return gameId_; }
    // "VictoryPopup" or "Defeat" once the ribbon shows the outcome, else empty.
    const std::string& RibbonTerm() const { return ribbonTerm_; }
    // The opening's progress (the player's games and score, the rating) has played.
    bool OpeningDone() const { return openingDone_; }
    // The end animation (started by a continue or the star chest's return) has played.
    bool EndAnimationStarted() const { return endAnimationStarted_; }
    bool EndAnimationDone() const { return endAnimationDone_; }
    // Nothing is left to play and no button offers a choice: a touch of the continue area goes home.
    bool WaitsForContinue() const;
    int LeaderChanges() const { return leaderChanges_; }
    ChestStep CurrentChestStep() const { return chestStep_; }
    int StarsHeldBeforeMatch() const { return starsBefore_; }
    // The event button's popup asked to play.
    void PlayFromEventButton() { Choose(Result::Play); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnOpened() override;

private:
    bool RoundOver() const;
    // The round is still open and the player has games left in it: Play is offered.
    bool OffersAnotherGame() const;
    bool IsQualification() const;
    // The player's view of the round shown: the qualification's or the matchup's.
    TournamentRoadUserView* LocalView() const;
    Engine::Task<void> PlayOpening();
    void StartEndAnimation();
    // Plays the rest of the round once the player's side, the rating and a full chest are done.
    void GoOnWhenSettled();
    Engine::Task<void> PlayEndAnimation();
    [[nodiscard]] Engine::Task<void> PlayLocalNextCheckboxBecomesCurrent(Engine::CancellationToken token);
    [[nodiscard]] Engine::Task<void> PlayOpponentProgression(Engine::CancellationToken token);
    void OnSplitChanged(bool localWasAhead, bool localIsAhead);
    void SetRibbon(bool victory);
    void Choose(Result result);
    void OnContinue();
    void InitializeRating();
    // Each rating star fills with the sparks of the shown round view's system of its index.
    void BindStarsToRoundView(const TournamentEndGamePopupRoundView* view);
    void PlayRating();
    void OnStarCompleted(int star);
    void OnRatingEnded();
    void StopSkipAnimation();
    void OnOpenChest();
    void SetChestStep(ChestStep step, const char* trigger);
    void RemoveListeners();

    std::optional<TournamentRound> round_;
    int playerScore_ = 0;
    std::string gameId_;
    std::string ribbonTerm_;
    bool openingDone_ = false;
    bool endAnimationStarted_ = false;
    bool endAnimationDone_ = false;
    int leaderChanges_ = 0;
    int localFinalScore_ = 0;
    bool showBottomBar_ = false;
    bool chosen_ = false;
    bool ratingEnabled_ = false;
    int starsBefore_ = 0;
    int starsEarned_ = 0;
    ChestStep chestStep_ = ChestStep::Rating;
    std::shared_ptr<Engine::TaskCompletionSource<Result>> result_ =
        std::make_shared<Engine::TaskCompletionSource<Result>>();
    Engine::Subscription playSubscription_;
    Engine::Subscription homeSubscription_;
    Engine::Subscription continueSubscription_;
    Engine::Subscription openChestSubscription_, chestOpenedSubscription_, chestReturnSubscription_;
    Engine::Subscription ratingEndedSubscription_, starCompletedSubscription_;
};

} // namespace Quorvanel::Zolto
