#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/lifecycle/UserLifeCycle.h"
#include "framework/rewards/Reward.h"
#include "framework/timing/DateTime.h"
#include "framework/tools/InitializationState.h"
#include "game/match/PlayerState.h"
#include "game/tournament/TournamentRound.h"
#include "game/tournament/TournamentSettings.h"
#include "game/tournament/TournamentState.h"

#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

// The one owner of the tournament played on the device. The state advances lazily: every query first
// applies the transitions that are due (UpdateState) and arms one timer that raises StateUpdated at the
// next due moment (the opponent's next planned game, the round's end, the tournament's start). Rounds are
// handed out as copies; callers query again after StateUpdated. Main thread only.
class TournamentManager {
public:
    static constexpr const char* SAVE_KEY = "tournament";
    // Where an unreadable or unusable saved tournament is kept when the next one replaces it.
    static constexpr const char* DAMAGED_SAVE_KEY = "tournament.damaged";
    static constexpr const char* GAME_DATE_TIMES_KEY = "tourGameDateTimes";
    static constexpr const char* TOURNAMENT_ID_KEY = "tournamentID";
    static constexpr const char* NEW_ROUND_DISPLAYMENT_AMOUNT_KEY = "newRoundDisplaymentAmount";
    static constexpr const char* NEW_ROUND_LIFE_CYCLE_KEY = "newRound";
    static constexpr const char* REWARDED_ADS_CONTEXT = "Tournament";
    static constexpr const char* NOT_INITIALIZED_MESSAGE =
        "Cannot do that until the TournamentManager is initialized. Action: Call Initialize fist";

    // Reads the settings (the remote keys unless settings are given), validates them, loads the saved
    // tournament or sets up the first one. A second call only warns.
    static void Initialize(std::optional<TournamentSettings> settings = std::nullopt);
    static Common::InitializationState GetInitializationState();
    static const TournamentSettings& Settings();

    // ---- settings reads ----
    static bool IsEnabled();
    static bool RoadMode();
    static bool TunnelEnabled();
    static bool DisplayProgressionOnGameScreen();
    static bool BotPlayingAhead();
    static int UnlockAtXPLevel();
    // Enabled and the player's level (once progression is initialized) reaches UnlockAtXPLevel.
    static bool IsUnlocked();
    // Requires initialization.
    static std::vector<Common::Reward> UnlockableRewards();
    static Common::TimeSpan GetMatchDuraction();

    // ---- state machine ----
    static bool TryGetFirstRoundWithPlayerWithoutCollectedReward(TournamentRound& round);
    // Requires initialization; false when disabled.
    static bool TryGetRound(TournamentRoundType type, TournamentRound& round);
    // Requires initialization; None when disabled.
    static TournamentRoundType GetCurrentRoundType();
    static Common::DateTime GetStartDateTime();
    // Adds the local player's finished game to his matchup of the last round. Requires initialization.
    static bool TryRegisterGame(const PlayerState& player);
    // The round has the local user and he has played fewer games than the round's own game amount (the
    // one registration holds it to).
    static bool LocalUserHasGamesLeft(const TournamentRound& round);
    // Skips the current wait: starts a pending tournament, or closes the last round now and opens the next.
    static void ForceNextStep();
    // Tester tool: every bot of the last round plays its next planned game now.
    static void ForceBotPlayingNow();
    static void SetupNextTournament();
    // Drops the player's unfinished tournament match. One that cannot be read is kept aside first (under
    // UserDatas::RejectedGameSaveKey, logged with an excerpt), so no damaged record goes unseen.
    static void ClearRunningGame();
    static bool HasBeenTried();
    static bool ShouldOpenTutorialPopup();

    static int TournamentID();
    static void SetTournamentID(int id);
    static int NewRoundDisplaymentAmount();
    static void SetNewRoundDisplaymentAmount(int amount);
    // Oldest first, at most DisableBeyondGameAmountInInterval entries.
    static const std::vector<Common::DateTime>& LastGameDateTimes();

    // Raised after a registered game, a forced step, a new tournament and by the timer; never by a query.
    static Engine::EventSource<>& StateUpdated();

    // ---- rewards ----
    // Collects the won reward of the last round of that type once its outcome is known; the task ends
    // when the rewards have been shown. Refusals are warnings and change nothing. Requires initialization.
    static bool TryCollectReward(TournamentRoundType type, std::optional<Engine::Task<void>>& animation);
    static std::vector<Common::Reward> GetRewards(TournamentRoundType type);
    // The final's counted rewards, then the next unlockable the player does not own yet.
    static std::vector<Common::Reward> GetFinalRewards();
    // The first unlockable entry not owned; true when it is an avatar or dice skin (an entry the reward
    // parser cannot read is logged and skipped).
    static bool TryGetNextFinalUnlockableReward(Common::Reward& reward);
    // Records the current totals and game amounts of the first round of that type as seen.
    static void UpdateLastSeenValues(TournamentRoundType type);
    // Whether a wait may be skipped by an ad (None: the wait before a tournament starts).
    static bool CanDisplaySkipTimer(TournamentRoundType type);

    // ---- new-round popup ----
    // Announces a round the player has not started (first time per round type, then by the reminder
    // rules); true when shown. A failure of the popup or of the page change fails the task.
    [[nodiscard]] static Engine::Task<bool> TryDisplayUpdatesPopup();
    static bool NewRoundPopupIsDue(const TournamentRound& round);
    static bool TryGetUserLifeCycleStateOnNewRoundPopupDisplayement(Common::UserLifeCycle& lifeCycle);
    static void SetUserLifeCycleStateOnNewRoundPopupDisplayement(const Common::UserLifeCycle& lifeCycle);

    // ---- analytics of a tournament game ----
    // The last round's parameters join every event (but ads events) until cleared. Requires initialization.
    static void ApplyContextualParameters();
    static void ClearContextualParameters();

    // Forgets everything: state None, no timer, no subscriptions (tests).
    static void ResetForTests();

private:
    friend class TournamentManagerTestAccess;
    static void UpdateState(bool forceNextRound);
};

} // namespace Quorvanel::Zolto
