/*
 * Declares the league board component with its states, timings and per-state object lists. Outside
 * code creates the board and calls Initialize; from then on state_ decides what is shown, with
 * SetState changing it and UpdateView repeating its work. The parts on screen are held as weak
 * references, so each use has to allow for null. Two cancellation sources bound the routines, one
 * for the component's life and one for each period in which it is enabled.
 */
#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "game/leagues/MyLeagueInformation.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// Only pointers and weak references to these types are used here, so forward declarations are
// enough and including the board doesn't pull in its views.
class LeagueCrownsInformation;
class LeagueInformationContainer;
class LeagueLeaderboardListAdapter;
class LeagueLeaderboardUserView;
class LeagueNewSeasonPopup;
class LeagueRankUpAnimation;

// A load leaves None or LoadingFailed for Loading and ends in LoadingFailed or in one of the last
// four. NotInLeagueNewSeason is a stop on the way: once its popup has ended, the board goes on to
// NotInLeague, Progressing or LoadingFailed.
enum class LeagueState {
    None = 0,
    Loading = 1,
    LoadingFailed = 2,
    NotInLeague = 3,
    NotInLeagueNewSeason = 4,
    ProgressionWithRankingMovement = 5,
    Progressing = 6
};

// Returns a string literal that the caller must not free, and "Unknown" for a value outside the
// enum.
const char* LeagueStateName(LeagueState state);

// The league board: loads the player's group, picks the situation (no group, a new season in the
// same league, progress with or without a change of place, a change of league), lists the rows
// and, after a match, replays the player's move from the old place to the new one. What it has
// finished showing is saved as the previous league information, which the next load compares with.
class LeagueLeaderboardView : public Engine::Component {
public:
    static constexpr const char* INITIALIZE_TWICE_WARNING =
        "Trying to initialize twice. Action: ensure you call Initialize only one time";
    static constexpr const char* LOADING_TEXT = "Refreshing leaderboards...";
    static constexpr const char* LOADING_FAILED_TEXT = "Unable to get leaderboards !\nTry again later.";

    // Filled by Create. On a compact board this one and the crowns legend stay empty.
    Engine::WeakRef<LeagueInformationContainer> leagueInformationContainer;
    Engine::WeakRef<LeagueLeaderboardListAdapter> leagueLeaderboardListAdapter;
    Engine::WeakRef<LeagueCrownsInformation> leagueCrownsInformation;
    Engine::WeakRef<Engine::Text> loadingMessage;
    // Five lists serve seven states: the new season uses the not-in-league list, and the ranking
    // movement the progressing one. An object may be in several lists.
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjectsToShowWhenStateIsNone;
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjectsToShowWhenStateIsLoading;
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjectsToShowWhenStateIsLoadingFailed;
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjectsToShowWhenStateIsNotInLeague;
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjectsToShowWhenStateIsProgressing;

    // Applies only when the scroll is asked to wait. With the defaults the player's row is reached
    // about one second after the board is filled: 0.5 of waiting and 0.5 of scrolling.
    float waitSecondsBeforeSmoothScrollOnPlayer = 0.5f;
    float smoothScrollDurationInSeconds = 0.5f;
    float waitBeforeShrinking = 0.25f;
    float shrinkDuration = 0.5f;
    float hoveringScale = 1.15f;
    float hoveringScaleDuration = 0.25f;
    float waitSecondsBeforeScroll = 0.5f;
    float scrollDurationInSeconds = 2.75f;
    float growDuration = 0.5f;
    float scaleBackDuration = 0.25f;
    float delayBeforeOpeningLeagueUpAnimation = 0.5f;
    // Overwritten by every accepted Initialize, so a value given through SetWaitForMovement has to
    // come after that call to last.
    float waitForMovementSeconds = 0;
    // This and the next value are fractions, not pixels: the middle of the row (0.5) is brought to
    // six tenths of the viewport.
    float normalizedPositionInViewport = 0.6f;
    float normalizedPositionInItem = 0.5f;

    // The board under `parent` (stretched): card, crowns legend, list and the state texts; a
    // compact board has the list and the texts only.
    static LeagueLeaderboardView* Create(Engine::SceneObject* parent, bool compact = false);

    void Initialize(float waitForMovement);
    bool CanBeInitialized() const;
    bool HasLoaded() const;
    void SetWaitForMovement(float seconds) { waitForMovementSeconds = seconds; }
    LeagueState State() const { return state_; }
    void SetState(LeagueState state);
    // Repeats the work of the current state even if it has not changed, unlike SetState. The task
    // has to be awaited or explicitly let go with Forget.
    [[nodiscard]] Engine::Task<void> UpdateView();
    int LocalPlayerIndex() const;
    void ClearTemporaryObjects();
    // Empty until a load succeeds. A later load that fails leaves the last information in place.
    const std::optional<MyLeagueInformation>& MyInformation() const { return myLeagueInformation_; }
    LeagueLeaderboardUserView* FloatingCopy() const { return leaderboardUserViewCopy_.Get(); }
    LeagueRankUpAnimation* RankUpAnimation() const { return leagueRankUpAnimation_.Get(); }
    bool IsMoving() const { return moving_; }

    [[nodiscard]] Engine::Task<void> SmoothScrollToLocalPlayer(bool wait, bool playConfetti);
    // Takes copies, so the animation keeps its own data when the saved previous information is
    // replaced while it runs.
    [[nodiscard]] Engine::Task<void> DoLeaderboardMovementAnimation(MyLeagueInformation previous,
                                                                    MyLeagueInformation current,
                                                                    int forcedPreviousIndex,
                                                                    int forcedCurrentIndex,
                                                                    bool forceLeagueRankUp);
    // Takes references, so the caller has to keep both objects alive until the task has finished.
    [[nodiscard]] Engine::Task<void> LeagueRankUp(const MyLeagueInformation& previous,
                                                  const MyLeagueInformation& next,
                                                  std::function<void()> onRewardsGranted);

    // Tester tools: they do nothing for other players.
    void TestLeagueNewSeasonsPopup();
    void TestLeagueRankUpAnimation();
    void TestLeaderboardMovementAnimation();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Declaring it is enough here, because Travel, CountInPlace and Finish take it by reference.
    // The object has to outlive the tasks of those steps.
    struct Run;
    Engine::Task<void> InitializeCoroutine();
    Engine::Task<void> Refresh(LeagueState state);
    Engine::Task<void> ShowNewSeason(MyLeagueInformation previous, MyLeagueInformation current);
    void ShowProgressing(const MyLeagueInformation& information);
    void ShowObjects(LeagueState state);
    void InitializeCard(const LeagueRemoteSetting& league, const MyLeagueInformation& information);
    Engine::Task<void> Hold(Engine::CancellationToken token);
    Engine::Task<void> ScrollAndWait(int index, float seconds, Engine::CancellationToken token);
    Engine::Task<void> Travel(Run& run, Engine::CancellationToken token);
    Engine::Task<void> CountInPlace(Run& run, Engine::CancellationToken token);
    Engine::Task<void> Finish(Run& run, Engine::CancellationToken token);
    Engine::Task<void> ResizeOver(int index, float duration, bool opening, Engine::CancellationToken token);
    Engine::Task<void> ScaleOver(float from, float to, float duration, bool easeOut,
                                 Engine::CancellationToken token);
    void StartMovement(MyLeagueInformation previous, MyLeagueInformation current, int forcedPrevious,
                       int forcedCurrent, bool forceRankUp);
    Engine::CancellationToken RoutineToken() const;

    LeagueState state_ = LeagueState::None;
    std::optional<MyLeagueInformation> myLeagueInformation_;
    // The scene owns the copy and the rank-up animation; ClearTemporaryObjects destroys whichever
    // still exists.
    Engine::WeakRef<LeagueLeaderboardUserView> leaderboardUserViewCopy_;
    Engine::WeakRef<LeagueRankUpAnimation> leagueRankUpAnimation_;
    // The new-season popup this board opened, while it stands: the board opens no second one.
    Engine::WeakRef<LeagueNewSeasonPopup> newSeasonPopup_;
    // When not empty, OnDestroy uses it to stop the rolling sound.
    std::string rollSoundID_;
    // Linked to the application's play token, so the end of play also stops the board's routines
    // without waiting for OnDestroy.
    Engine::CancellationTokenSource cancelTokenSource_ =
        Engine::CancellationTokenSource::CreateLinked({Common::ApplicationPlayToken::Token()});
    // Holds a source only between OnEnable and OnDisable. RoutineToken falls back to
    // cancelTokenSource_ when it is empty.
    std::optional<Engine::CancellationTokenSource> routineSource_;
    // Set once and never cleared. Routines test it next to their weak reference, in case that
    // still resolves while the board is being torn down.
    bool destroyed_ = false;
    bool moving_ = false;
};

} // namespace Quorvanel::Zolto
