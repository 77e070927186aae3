#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "framework/widgets/ContinueButton.h"
#include "framework/widgets/SkipButton.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

class ChestReward;
class EndGameScoreRating;
class GameController;
struct EndOfMatchOutcome;
class LeaderboardReward;
class PlayerContainer;

// The popup that closes every Normal (versus, league, tutorial) and Solo match: both sides with their
// final scores, the score rating with its stars and the star chest, the crowns the match added, and the
// player's choice between playing again and going home. Steps: rating -> chest -> crowns -> choice.
// Destroyed before a choice, it answers Home, so no caller waits forever.
class EndGamePopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey WIN_TEMPLATE{"EndGamePopup"};
    static inline const Common::TemplateKey LOSE_TEMPLATE{"EndGamePopupLose"};
    static inline const Common::TemplateKey SOLO_TEMPLATE{"EndGamePopupSolo"};
    static constexpr const char* SCORE_RATING_ENABLED_BOOLEAN = "ScoreRatingEnabled";

    enum class Result { Home = 0, Play = 1 };
    static constexpr float LEAGUE_MOVEMENT_DELAY_SECONDS = 0.5f;
    enum class Step { Rating, ChestClosed, ChestCompleted, ChestOpened, Leaderboard, End };

    static void RegisterTemplates();
    // The template of a match: won (ties included) or lost with an opponent, solo without.
    static const Common::TemplateKey& TemplateFor(bool hasOpponent, bool playerWon);

    Engine::WeakRef<PlayerContainer> localPlayer, remotePlayer;
    Engine::WeakRef<Engine::Button> playButton;
    Engine::WeakRef<Engine::Button> homeButton;
    Engine::WeakRef<Common::ContinueButton> continueButton;
    Engine::WeakRef<Engine::Button> openChestButton;
    // Speeds the rating up while it plays (not in the tutorial).
    Engine::WeakRef<Common::SkipButton> skipAnimationButton;
    Engine::WeakRef<Engine::SceneObject> headerWithStarRating;
    Engine::WeakRef<Engine::SceneObject> headerWithoutStarRating;
    Engine::WeakRef<Engine::SceneObject> bottomBar;
    Engine::WeakRef<Engine::SceneObject> buttonLeagueInformationLayer;
    // Where the league board shows after a league match, from the crowns step on.
    Engine::WeakRef<Engine::SceneObject> leagueBoardHost;
    Engine::WeakRef<Engine::SceneObject> ratingGroup;
    Engine::WeakRef<EndGameScoreRating> endGameScoreRating;
    Engine::WeakRef<ChestReward> chest;
    Engine::WeakRef<LeaderboardReward> rewardsContainer;
    // Where the chest moves when the crowns row shows under it (none: it stays).
    std::optional<glm::vec2> chestPositionOverLeaguePoints;

    bool IsScoreRatingEnabled() const;
    EndGamePopup* Initialize(GameController& gameController, int leaderboardAddedScore);
    // Needs no controller: the popup can close a match whose screen is gone.
    EndGamePopup* Initialize(const EndOfMatchOutcome& outcome, int leaderboardAddedScore);
    // Opens the popup and starts the rating once it has opened; completes at the player's choice.
    Engine::Task<Result> OpenAndWaitResult();
    // Called by the crowns step: the row shows the match's points.
    void ShowLeaguePoints();

    // The event button's popup asked to play: the popup closes with Play.
    void PlayFromEventButton();

    Step CurrentStep() const { return step_; }
    int StarsHeldBeforeMatch() const { return starsBefore_; }

    void Start() override;
    void OnDestroy() override;

protected:
    void OnOpened() override;

private:
    void OnContinue();
    void GoToLeaderboardRewardDisplay();
    void GoToEnd();
    void OnStarCompleted(int star);
    void OnRatingEnded();
    void OnOpenChest();
    void SetResult(Result result, const char* interaction);
    void ShowStep(Step step);
    void RemoveListeners();
    void StopSkipAnimation();

    std::optional<std::chrono::system_clock::time_point> startTime_;
    int leaderboardAddedScore_ = 0;
    int starsEarned_ = 0;
    int starsBefore_ = 0;
    bool isTutorial_ = false;
    bool isSolo_ = false;
    bool isLeagues_ = false;
    bool isVersus_ = false;
    std::string gameID_;
    Step step_ = Step::Rating;
    Engine::TaskCompletionSource<Result> taskCompletionSource_;
    Engine::Subscription continueSubscription_, playSubscription_, homeSubscription_, openChestSubscription_;
    Engine::Subscription chestOpenedSubscription_, chestReturnSubscription_;
    Engine::Subscription ratingEndedSubscription_, starCompletedSubscription_;
};

} // namespace Quorvanel::Zolto
