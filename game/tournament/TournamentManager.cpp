/*
 * Runs the tournament from a qualification through knock-out rounds to the final, then sets up the
 * next one. Its state sits in a single static ManagerState, which Initialize loads or creates and
 * Save writes back. Rounds advance when a query calls UpdateState: it plays the bots' due games,
 * closes the last round if it is over, appends the next one and arms a timer. The timer changes
 * nothing itself; it raises StateUpdated, and the state moves at the next query.
 */
#include "game/tournament/TournamentManager.h"

#include "engine/core/CancellationToken.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/lifecycle/UserLifeCycleTarget.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/UserDatas.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/tournament/TournamentAnalytics.h"
#include "game/tournament/TournamentBotPlanner.h"
#include "game/tournament/TournamentNewRoundUnlockedPopup.h"
#include "game/tournament/TournamentPageRoute.h"
#include "game/tournament/TournamentPopupFlags.h"
#include "game/tournament/TournamentStateValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Quorvanel::Zolto {

namespace {

using Common::DateTime;
using Common::InitializationState;
using Common::Log;
using Common::SaveManager;

// Must be twice the value of TournamentRoundType::Quarter: that value is the number of matchups,
// and the draw takes two players for each.
constexpr int KNOCKOUT_PLAYER_COUNT = 8;
constexpr double MAX_TIMER_MILLISECONDS = 2'147'483'647.0;

// What the static manager keeps between calls. Save writes only state and lastGameDateTimes; the
// other members last no longer than the process.
struct ManagerState {
    InitializationState initializationState = InitializationState::None;
    TournamentSettings settings;
    TournamentState state;
    // A previous tournament's rounds list exists: the next one starts after the delay from the last end.
    bool roundsListExists = false;
    // Oldest first: games are added at the back and dropped from the front, and the skip-timer
    // rule reads from the back.
    std::vector<DateTime> lastGameDateTimes;
    // The source of the last armed wait. It stays set after the wait has fired, until CancelTimer
    // drops it.
    std::optional<Engine::CancellationTokenSource> timer;
    std::optional<Common::AnalyticsParameters> contextualParameters;
    Engine::Event<> stateUpdated;
    Engine::Subscription clockSubscription;
    Engine::Subscription resetSubscription;
};

ManagerState& M() {
    static ManagerState state;
    // A function's static is initialized once, so the reset is registered a single time, at the
    // first use of the state.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&TournamentManager::ResetForTests);
    return state;
}

// GetNow gives the clock function in use and the second pair of parentheses calls it, so a
// replaced clock counts from the next call.
DateTime Now() { return Common::DateTimeNowProvider::GetNow()(); }

// IsInitializing throws as well, so the helpers that Initialize runs must not go through this
// check.
void RequireInitialization() {
    if (M().initializationState != InitializationState::Initialized) {
        throw Engine::InvalidOperationException(TournamentManager::NOT_INITIALIZED_MESSAGE);
    }
}

// The contextual parameters are registered under the address of the set the manager holds.
const void* ContextualParametersContext() { return &M().contextualParameters; }

// Both keys are written together, so a registered game and its remembered time go into the same
// save.
void Save() {
    SaveManager::SetObject(TournamentManager::SAVE_KEY, M().state);
    SaveManager::SetArray(TournamentManager::GAME_DATE_TIMES_KEY, M().lastGameDateTimes);
}

void TrackRoundStart(TournamentRoundType type) {
    Common::AnalyticsManager::TrackDesignEvent(TournamentAnalytics::ROUND_START_EVENT_NAME,
                                               {{TournamentAnalytics::ROUND_TYPE_PARAM, ToString(type)}});
}

void TrackRoundEnded(const TournamentRound& round) {
    Common::AnalyticsManager::TrackDesignEvent(TournamentAnalytics::ROUND_ENDED_EVENT_NAME,
                                               TournamentAnalytics::GetRoundParameters(&round));
}

void TrackTournamentId() {
    const int id = TournamentManager::TournamentID();
    // SetupNextTournament raises the id from 0 to 1 for the first tournament, so 0 means that none
    // has been counted yet.
    if (id <= 0)
        return;
    Common::AnalyticsManager::TrackDesignEvent(
        std::string("tournament_id") + Common::AnalyticsManager::FROM_NOW_ON_EVENT_SUFFIX,
        {{"tournament_id", std::int64_t{id}}});
}

const TournamentRoundSettings& CurrentRoundSettings(TournamentRoundType type) {
    const TournamentRoundSettings* settings = M().settings.TryGetRoundSettings(type);
    // Missing settings throw rather than fall back, because a round could not get its game amount
    // or its bots' plans without them.
    if (settings == nullptr) {
        throw Engine::InvalidOperationException(fmt::format(
            "No settings for the round type {0}. Action: validate the settings first", ToString(type)));
    }
    return *settings;
}

// A round is played to the game amount it was created with, whatever the settings say now: a player
// offered his fifth game of five keeps it when the remote amount has since become four.
bool HasGamesLeft(const TournamentRound& round) {
    const TournamentMatchup* matchup = round.LocalMatchup();
    return matchup != nullptr && matchup->LocalUser()->PlayedGameAmount() < round.GameAmount();
}

// A tournament game counts in the round in which it was started. While the player's unfinished game is
// saved and he has games left in the last round (whose reward he has not collected), that round neither
// ends nor moves him on: its running score or its end time passing during the game would otherwise close
// it without the game, which would then be registered in the next round. The match's end clears the save
// before it registers the game, so the next query closes the round with the game in it.
bool GameIsRunningIn(const TournamentRound& round) {
    return !round.rewardsHasBeenCollected && HasGamesLeft(round) &&
           UserDatas::HasGameSave(GameMode::Tournament);
}

TournamentUser NewLocalPlayer() { return TournamentUser::FromUser(ZoltoServer::GetLocalUser(), true); }

// The plan counts from the round's start, not from now. When a round is built late, the games that
// are already due are scored by the next bot update.
TournamentUser NewBot(const User& identity, DateTime start, const TournamentRoundSettings& settings) {
    TournamentUser bot = TournamentUser::FromUser(identity, false);
    bot.botPlayTimes = TournamentBotPlanner::GenerateBotPlayTime(M().settings.MatchDuration, start, settings);
    return bot;
}

TournamentRound NewRound(TournamentRoundType type, DateTime start, DateTime end,
                         std::vector<TournamentMatchup> matchups) {
    TournamentRound round;
    round.type = type;
    round.startDateTime = start;
    round.endDateTime = end;
    round.matchups = std::move(matchups);
    round.roundSettings = CurrentRoundSettings(type);
    return round;
}

// The qualification is played against a target, held by an opponent without a plan. The drawn
// target is his first score and the others are 0, so his total is the target from the beginning
// and the usual ahead test decides the round. With three games and a target of 60 his scores are
// 60, 0, 0.
void OpenQualification() {
    const TournamentRoundSettings& settings = CurrentRoundSettings(TournamentRoundType::Qualification);
    const int target = settings.BotScoreRange.RandomToInt(true);
    TournamentUser targetUser;
    // At least one entry even for a game amount of 0, since front() on an empty vector is
    // undefined.
    targetUser.scores.assign(static_cast<std::size_t>(std::max(settings.GameAmount, 1)), 0);
    targetUser.scores.front() = target;
    auto& rounds = M().state.rounds;
    // The end stays at MaxValue until TryRegisterGame takes the first game and sets the real one,
    // so an unplayed qualification does not run out by itself.
    rounds.push_back(NewRound(TournamentRoundType::Qualification, M().state.startDateTime,
                              DateTime::MaxValue(),
                              {TournamentMatchup(NewLocalPlayer(), std::move(targetUser))}));
    TrackRoundStart(TournamentRoundType::Qualification);
}

// Reports the end of the qualification and draws the quarter-final. A player who did not beat the
// target is left out, and the tournament goes on with bots alone.
TournamentRound BuildQuarterFinal(TournamentRound& qualification) {
    std::vector<TournamentUser> players;
    if (qualification.IsLocalUserAheadHisOpponent())
        players.push_back(NewLocalPlayer());
    // Sent whether or not the player passed. The mark is set on the caller's copy, which
    // UpdateState writes back into the rounds.
    TrackRoundEnded(qualification);
    qualification.endEventHasBeenSent = true;
    // The quarter-final starts where the qualification ended, not when that is noticed: ended at
    // 10:00 and noticed at 13:00, it has already used three hours of its match duration.
    const DateTime start = qualification.endDateTime;
    const TournamentRoundSettings& settings = CurrentRoundSettings(TournamentRoundType::Quarter);
    // Adds seven bots beside the player, or eight without him.
    while (static_cast<int>(players.size()) < KNOCKOUT_PLAYER_COUNT) {
        players.push_back(NewBot(UsersLoader::Instance().GetRandomUser(0), start, settings));
    }
    // Draws without putting back: the player is moved out and his slot erased, so the range
    // shrinks with each draw and nobody is paired twice.
    auto takeRandom = [&players] {
        const auto index =
            static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(players.size())));
        TournamentUser player = std::move(players[index]);
        players.erase(players.begin() + static_cast<std::ptrdiff_t>(index));
        return player;
    };
    std::vector<TournamentMatchup> matchups;
    for (int i = 0; i < static_cast<int>(TournamentRoundType::Quarter); ++i) {
        TournamentUser first = takeRandom();
        TournamentUser second = takeRandom();
        matchups.emplace_back(std::move(first), std::move(second));
    }
    return NewRound(TournamentRoundType::Quarter, start, start + M().settings.MatchDuration,
                    std::move(matchups));
}

// Carries over the identity alone. Scores and last-seen values start afresh, and a bot gets a new
// plan drawn from the new round's settings.
TournamentUser Advance(const TournamentUser& leader, DateTime start,
                       const TournamentRoundSettings& settings) {
    TournamentUser player;
    player.id = leader.id;
    player.displayName = leader.displayName;
    player.avatarID = leader.avatarID;
    player.isLocalUser = leader.isLocalUser;
    if (!player.isLocalUser)
        player.botPlayTimes =
            TournamentBotPlanner::GenerateBotPlayTime(M().settings.MatchDuration, start, settings);
    return player;
}

// Neighbouring matchups feed the next round: the leaders of 0 and 1 meet in matchup 0, those of 2
// and 3 in matchup 1. The type's value is the number of matchups to build, so at() throws if the
// previous round has fewer than twice as many.
TournamentRound BuildNextRound(const TournamentRound& previous) {
    const TournamentRoundType type = NextRoundType(previous.type);
    const TournamentRoundSettings& settings = CurrentRoundSettings(type);
    const DateTime start = previous.endDateTime;
    std::vector<TournamentMatchup> matchups;
    for (std::size_t i = 0; i < static_cast<std::size_t>(type); ++i) {
        matchups.emplace_back(Advance(previous.matchups.at(2 * i).AheadUser(), start, settings),
                              Advance(previous.matchups.at(2 * i + 1).AheadUser(), start, settings));
    }
    return NewRound(type, start, start + M().settings.MatchDuration, std::move(matchups));
}

// Started and forgotten, so a cancelled wait has to end here quietly, without raising the event.
// The arguments are taken by value because the coroutine outlives the call that starts it, and
// unscaled time keeps the wait independent of the game's time scale.
Engine::Task<void> WaitThenRaiseStateUpdated(double seconds, Engine::CancellationToken token) {
    try {
        co_await Engine::Delay(seconds, token, Engine::TimeKind::Unscaled);
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    M().stateUpdated.Invoke();
}

void CancelTimer() {
    if (M().timer)
        M().timer->Cancel();
    M().timer.reset();
}

// The next due moment: the tournament's start, or the opponent's next planned game, else the round's
// stored end. No local matchup, or a moment past or more than about 24.8 days away, arms nothing.
void ArmTimer() {
    CancelTimer();
    const DateTime now = Now();
    DateTime next;
    const auto& rounds = M().state.rounds;
    if (rounds.empty()) {
        next = M().state.startDateTime;
    } else {
        const TournamentMatchup* matchup = rounds.back().LocalMatchup();
        if (matchup == nullptr)
            return;
        next = rounds.back().endDateTime;
        const TournamentUser& opponent = matchup->NonLocalUser();
        if (opponent.botPlayTimes) {
            // The plan is sorted by play time, so the first game later than now is the next to
            // come; overdue games are passed over.
            for (const auto& game : *opponent.botPlayTimes) {
                if (game.PlayTime > now) {
                    next = game.PlayTime;
                    break;
                }
            }
        }
    }
    if (next <= now)
        return;
    const double milliseconds = (next - now).TotalMilliseconds();
    if (milliseconds > MAX_TIMER_MILLISECONDS)
        return;
    // Linked to the application's play token, so the wait ends with that token too and not just
    // through CancelTimer.
    M().timer = Engine::CancellationTokenSource::CreateLinked({Common::ApplicationPlayToken::Token()});
    WaitThenRaiseStateUpdated(milliseconds / 1000.0, M().timer->Token()).Forget();
}

// Going back to None lets Initialize run again after the saves were reset. The settings and rounds
// stay in memory until then; Initialize replaces them.
void OnSaveManagerReset() {
    M().resetSubscription.Reset();
    CancelTimer();
    M().initializationState = InitializationState::None;
}

void SubscribeOnce() {
    // The clock subscription survives a save reset, so it is made only when absent. The reset
    // subscription was dropped by OnSaveManagerReset and is made anew each time.
    if (!M().clockSubscription.Connected()) {
        M().clockSubscription = Common::DateTimeNowProvider::GetNowMethodUpdated().Subscribe([] {
            // An armed delay was computed from the old clock, so a new clock needs the timer
            // computed again. Before initialization there is no state to arm it from.
            if (M().initializationState == InitializationState::Initialized)
                ArmTimer();
        });
    }
    M().resetSubscription = SaveManager::OnReset().Subscribe([] { OnSaveManagerReset(); });
}

// Under DelayFromLastEnd the delay is added to the current time, as this runs when the old
// tournament is being replaced: with two hours, a call at 15:00 gives 17:00, or 15:00 if no rounds
// list existed. A strategy that is not handled is logged and then treated as FixedDayTimes.
DateTime NextTournamentStart() {
    const auto& startTime = M().settings.StartTimeSettings;
    const DateTime now = Now();
    if (startTime.Mode == TournamentStartTimeStrategy::DelayFromLastEnd) {
        return M().roundsListExists ? now + startTime.DelayFromLastEnd : now;
    }
    if (startTime.Mode != TournamentStartTimeStrategy::FixedDayTimes) {
        Log::Exception(Engine::Exception(fmt::format("Strategy {0} not handled, falling back to {1}",
                                                     ToString(startTime.Mode),
                                                     ToString(TournamentStartTimeStrategy::FixedDayTimes))));
    }
    const auto& dayTimes = startTime.FixedDayTimes ? *startTime.FixedDayTimes
                                                   : *TournamentStartTimeSettings::Default().FixedDayTimes;
    return Common::DayTime::GetNextNearestDateTime(now, dayTimes);
}

// The saved tournament when it reads and is usable. A text that does not read, or a state the rules
// cannot run on (a round whose matchups do not fit its type, the local user twice), is kept aside under
// "tournament.damaged" (the latest one) and logged, so the next tournament can start without losing it.
bool TryLoadState(TournamentState& state) {
    // The raw text is read first because it is what gets kept aside if the state turns out
    // unusable. An empty text means there is no saved tournament and is not reported.
    const std::string text = SaveManager::GetString(TournamentManager::SAVE_KEY, {});
    if (text.empty())
        return false;
    std::string problem;
    if (SaveManager::TryGetObject(TournamentManager::SAVE_KEY, state)) {
        // A state that reads but is refused goes on below with the validator's reason, on the same
        // path as one that does not read.
        if (TournamentStateValidator::IsValid(state, problem))
            return true;
    } else {
        problem = "it cannot be read";
    }
    SaveManager::SetString(TournamentManager::DAMAGED_SAVE_KEY, text);
    Log::Warning(
        fmt::format("The saved tournament is unusable: {0}. It is kept under \"{1}\" and the next "
                    "tournament starts. Action: check what wrote the save key \"{2}\"",
                    problem, TournamentManager::DAMAGED_SAVE_KEY, TournamentManager::SAVE_KEY));
    // The read may already have filled part of the state, so the caller is given an empty one with
    // the false.
    state = {};
    return false;
}

} // namespace

bool TournamentManager::LocalUserHasGamesLeft(const TournamentRound& round) { return HasGamesLeft(round); }

// Loads the settings, the remembered games and the saved tournament, or sets up a new one when
// there is none to use. A repeated call is refused with a warning. If loading throws, the phase
// goes back to None before the exception goes on, so the call can be made again; the subscriptions
// are made only after success.
void TournamentManager::Initialize(std::optional<TournamentSettings> settings) {
    if (M().initializationState != InitializationState::None) {
        Log::Warning("Trying to initialize twice. Action: check to ensure you call Initialize only one time");
        return;
    }
    M().initializationState = InitializationState::IsInitializing;
    M().state = {};
    M().roundsListExists = false;
    CancelTimer();
    try {
        M().settings = settings ? std::move(*settings) : TournamentSettings::FromRemoteConfig();
        M().settings.Validate();
        if (!SaveManager::TryGetArray(GAME_DATE_TIMES_KEY, M().lastGameDateTimes))
            M().lastGameDateTimes.clear();
        TournamentState saved;
        if (TryLoadState(saved)) {
            M().state = std::move(saved);
            M().roundsListExists = true;
            TrackTournamentId();
        } else {
            // roundsListExists is still false at this point, so under DelayFromLastEnd a first
            // tournament, or one that follows a damaged save, starts without the delay.
            SetupNextTournament();
        }
    } catch (...) {
        M().initializationState = InitializationState::None;
        throw;
    }
    M().initializationState = InitializationState::Initialized;
    SubscribeOnce();
}

Common::InitializationState TournamentManager::GetInitializationState() { return M().initializationState; }
const TournamentSettings& TournamentManager::Settings() { return M().settings; }

bool TournamentManager::IsEnabled() { return M().settings.Enabled; }
bool TournamentManager::RoadMode() { return M().settings.RoadMode; }
bool TournamentManager::TunnelEnabled() { return M().settings.TunnelEnabled; }
bool TournamentManager::DisplayProgressionOnGameScreen() {
    return M().settings.DisplayProgressionOnGameScreen;
}
bool TournamentManager::BotPlayingAhead() { return M().settings.BotAlwaysAheadPlayer; }
int TournamentManager::UnlockAtXPLevel() { return M().settings.UnlockAtXPLevel; }

bool TournamentManager::IsUnlocked() {
    if (!M().settings.Enabled)
        return false;
    auto& progression = Common::PlayerProgressionManager::Instance();
    // Counts as locked while the progression is not initialized, because its level is not to be
    // relied on until then.
    return progression.GetInitializationState() == InitializationState::Initialized &&
           progression.Level() >= M().settings.UnlockAtXPLevel;
}

std::vector<Common::Reward> TournamentManager::UnlockableRewards() {
    RequireInitialization();
    return Common::RewardsManager::Instance().ParseRewards(
        M().settings.UnlockableRewards ? &*M().settings.UnlockableRewards : nullptr);
}

Common::TimeSpan TournamentManager::GetMatchDuraction() {
    RequireInitialization();
    return M().settings.MatchDuration;
}

// Works on a copy of the last round and puts it back on each way out once a round exists. A call
// closes one round, except that closing the qualification goes straight on to the new
// quarter-final, which is closed too if its time has already run out. After a long absence it
// therefore takes several queries to catch up. forceNextRound closes the last round whatever its
// end time and even during a running game.
void TournamentManager::UpdateState(bool forceNextRound) {
    if (!M().settings.Enabled)
        return;
    auto& rounds = M().state.rounds;
    const DateTime now = Now();
    if (rounds.empty()) {
        if (now >= M().state.startDateTime)
            OpenQualification();
        Save();
        ArmTimer();
        return;
    }
    const TournamentBetweenRoundStrategy strategy = M().settings.BetweenRoundStrategy;
    // A copy and not a reference, because push_back below may move the vector's elements and leave
    // a reference dangling.
    TournamentRound round = rounds.back();
    const bool gameRunning = !forceNextRound && GameIsRunningIn(round);
    if (round.type == TournamentRoundType::Qualification) {
        if (gameRunning) {
            Save();
            ArmTimer();
            return;
        }
        // Immediate ends the qualification as soon as the target is passed, even with games left;
        // the quarter-final then starts from this moment.
        if (strategy == TournamentBetweenRoundStrategy::Immediate && round.IsLocalUserAheadHisOpponent())
            round.endDateTime = now;
        if (!round.IsEndDateTimeReached() && !forceNextRound) {
            rounds.back() = std::move(round);
            Save();
            ArmTimer();
            return;
        }
        TournamentRound quarter = BuildQuarterFinal(round);
        rounds.back() = std::move(round);
        // Stored as a copy first, then moved into round, so the code below treats the new
        // quarter-final like any last round and writes it back through rounds.back().
        rounds.push_back(quarter);
        if (quarter.ContainsLocalUser())
            TrackRoundStart(TournamentRoundType::Quarter);
        round = std::move(quarter);
        // A forced step closes one round; without this the quarter-final just drawn would be
        // closed in the same call.
        forceNextRound = false;
    }
    // This runs during the player's own game as well, so the opponent's score can change while he
    // is playing.
    TournamentBotPlanner::UpdateBotScoresInRound(round, M().settings.BotAlwaysAheadPlayer, now);
    // Immediate cuts a round short only for a sealed win of the local user; otherwise the round
    // lasts until its stored end time.
    if (!gameRunning && strategy == TournamentBetweenRoundStrategy::Immediate &&
        round.IsLocalUserScelledWinner())
        round.endDateTime = now;
    if (gameRunning || (!round.IsEndDateTimeReached() && !forceNextRound)) {
        rounds.back() = std::move(round);
        Save();
        ArmTimer();
        return;
    }
    // Marked and saved before anything follows, because a final waiting for its reward comes
    // through here again on each query and its end must be reported once.
    if (!round.endEventHasBeenSent && round.ContainsLocalUser()) {
        TrackRoundEnded(round);
        round.endEventHasBeenSent = true;
        rounds.back() = round;
        Save();
    }
    if (round.type == TournamentRoundType::Final) {
        // Read before the move below, after which round may no longer be relied on.
        const bool collected = round.rewardsHasBeenCollected;
        rounds.back() = std::move(round);
        // A final whose reward is not collected stays the last round and nothing follows it. Once
        // it is collected, the next update replaces the whole tournament.
        if (collected) {
            SetupNextTournament();
            ArmTimer();
        }
        return;
    }
    TournamentRound next = BuildNextRound(round);
    rounds.back() = std::move(round);
    if (next.ContainsLocalUser())
        TrackRoundStart(next.type);
    rounds.push_back(std::move(next));
    Save();
    ArmTimer();
}

// Searches from the oldest round, so a quarter-final with its reward still waiting is returned
// ahead of a semi-final already under way. The caller gets a copy, and changes to it do not reach
// the tournament.
bool TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(TournamentRound& round) {
    UpdateState(false);
    for (const auto& candidate : M().state.rounds) {
        if (candidate.ContainsLocalUser() && !candidate.rewardsHasBeenCollected) {
            round = candidate;
            return true;
        }
    }
    round = {};
    return false;
}

bool TournamentManager::TryGetRound(TournamentRoundType type, TournamentRound& round) {
    RequireInitialization();
    round = {};
    if (!M().settings.Enabled)
        return false;
    UpdateState(false);
    for (const auto& candidate : M().state.rounds) {
        if (candidate.type == type) {
            round = candidate;
            return true;
        }
    }
    return false;
}

TournamentRoundType TournamentManager::GetCurrentRoundType() {
    RequireInitialization();
    if (!M().settings.Enabled)
        return TournamentRoundType::None;
    UpdateState(false);
    // The list is also empty while the start time lies ahead, since UpdateState opens no round
    // before it; None is returned then too.
    if (M().state.rounds.empty()) {
        Log::Warning(
            "Tournament has been started but there is no rounds, should not happened. Check UpdateState()");
        return TournamentRoundType::None;
    }
    return M().state.rounds.back().type;
}

Common::DateTime TournamentManager::GetStartDateTime() { return M().state.startDateTime; }

bool TournamentManager::TryRegisterGame(const PlayerState& player) {
    RequireInitialization();
    if (!M().settings.Enabled)
        return false;
    auto& rounds = M().state.rounds;
    // A round that this update opens does not take the game: false is returned in both cases, and
    // the log entry is for the case in which nothing opened.
    if (rounds.empty()) {
        UpdateState(false);
        if (rounds.empty())
            Log::Exception(Engine::Exception("No tournament has been started, cannot register game to it"));
        return false;
    }
    // No update runs before the game is added. The unfinished game's save is already cleared by
    // now, so an update could close this round and the game would land in the next.
    TournamentRound& round = rounds.back();
    TournamentUser* local = nullptr;
    for (auto matchup = round.matchups.rbegin(); matchup != round.matchups.rend() && local == nullptr;
         ++matchup)
        local = matchup->LocalUser();
    bool registered = false;
    const DateTime now = Now();
    if (local != nullptr) {
        if (local->PlayedGameAmount() >= round.GameAmount()) {
            Log::Exception(
                Engine::Exception("Trying to Register game on a match but user has already completed its "
                                  "game amount. Action: ensure user "
                                  "has more game to play before launching it and try to register it"));
        } else {
            // The first game starts the qualification's clock: registered at 14:00 with a match
            // duration of 24 hours, the round ends at 14:00 the next day. The quarter-final later
            // starts from that end.
            if (round.type == TournamentRoundType::Qualification && local->PlayedGameAmount() == 0) {
                round.startDateTime = now;
                round.endDateTime = now + M().settings.MatchDuration;
            }
            local->scores.push_back(player.score());
            registered = true;
            // Only a set that is currently applied is refreshed. It is then handed to the
            // analytics manager again under the same address, which takes the place of the earlier
            // values.
            if (M().contextualParameters) {
                TournamentAnalytics::UpdateMatchupParameters(round, *M().contextualParameters);
                Common::AnalyticsManager::SetContextualParameters(ContextualParametersContext(),
                                                                  *M().contextualParameters);
            }
        }
    }
    const int remembered = M().settings.SkipTimerRules.DisableBeyondGameAmountInInterval;
    // Keeps no more games than the skip-timer rule looks at: with a limit of 3, a fourth game
    // drops the oldest. A limit of 0 remembers none.
    if (registered && remembered > 0) {
        auto& times = M().lastGameDateTimes;
        times.push_back(now);
        if (static_cast<int>(times.size()) > remembered)
            times.erase(times.begin(), times.end() - remembered);
    }
    Save();
    M().stateUpdated.Invoke();
    return registered;
}

void TournamentManager::ForceBotPlayingNow() {
    RequireInitialization();
    auto& rounds = M().state.rounds;
    if (rounds.empty()) {
        Common::Log::Error("Cannot make the bot play until the tournamend has been started");
    } else {
        const DateTime now = Now();
        auto& matchups = rounds.back().matchups;
        for (auto matchup = matchups.rbegin(); matchup != matchups.rend(); ++matchup) {
            for (TournamentUser* user : {&matchup->player1, &matchup->player2}) {
                // For the others, the next game's planned time is moved to now before it is
                // played, so ArmTimer does not go on waiting for a game that already has its
                // score.
                if (user->isLocalUser || !user->HasPlannedGamesLeft())
                    continue;
                (*user->botPlayTimes)[user->scores.size()].PlayTime = now;
                user->PlayNextPlannedGame();
            }
        }
    }
    M().stateUpdated.Invoke();
}

void TournamentManager::ForceNextStep() {
    RequireInitialization();
    auto& rounds = M().state.rounds;
    const DateTime now = Now();
    if (rounds.empty()) {
        // Moves the start into the past but keeps its time of day. For a start at 18:00, a call at
        // 12:00 gives 18:00 yesterday and a call at 20:00 gives 18:00 today. The next update then
        // finds the start passed and opens the qualification.
        DateTime start = now.Date() + M().state.startDateTime.TimeOfDay();
        if (start >= now)
            start = start.AddDays(-1);
        M().state.startDateTime = start;
    } else {
        // An end equal to the start makes the round count as over. The next round is built from
        // this end, which is why both rounds get new times after the update.
        rounds.back().endDateTime = rounds.back().startDateTime;
        Save();
        const std::size_t closed = rounds.size() - 1;
        const int tournamentBefore = TournamentID();
        UpdateState(true);
        // The index still means the same round only if the tournament has not been replaced, which
        // a raised id would show. The closed round then ends now and the new one, if there is one,
        // gets its full match duration from now.
        if (TournamentID() == tournamentBefore && rounds.size() > closed) {
            rounds[closed].endDateTime = now;
            if (rounds.size() > closed + 1) {
                rounds[closed + 1].startDateTime = now;
                rounds[closed + 1].endDateTime = now + M().settings.MatchDuration;
            }
        }
    }
    Save();
    M().stateUpdated.Invoke();
}

// Replaces the tournament with an empty one that waits for its start. Popup flags, the display
// count and an unfinished game belong to the old tournament and are cleared, so that they do not
// carry over into the new one. It arms no timer; UpdateState does so after calling it.
void TournamentManager::SetupNextTournament() {
    TournamentPopupFlags::ClearAllNewRoundHaveBeenDisplayed();
    SetNewRoundDisplaymentAmount(0);
    // Must come before roundsListExists is set, otherwise the very first tournament would wait for
    // the delay as well.
    const DateTime start = NextTournamentStart();
    M().state = TournamentState{start, {}};
    M().roundsListExists = true;
    ClearRunningGame();
    Save();
    SetTournamentID(TournamentID() + 1);
    // Raised last, so that listeners already see the new state and the new id.
    M().stateUpdated.Invoke();
}

void TournamentManager::ClearRunningGame() {
    GameSave unfinished;
    // the read keeps a record it cannot take aside, then the key is emptied
    UserDatas::TryGetGameSave(GameMode::Tournament, unfinished);
    UserDatas::ClearGameSave(GameMode::Tournament);
}

bool TournamentManager::HasBeenTried() {
    // The first tournament has the id 1, so a higher one means another came before it and the
    // rounds need not be looked at.
    if (TournamentID() > 1)
        return true;
    TournamentRound round;
    if (!TryGetFirstRoundWithPlayerWithoutCollectedReward(round))
        return false;
    if (round.type != TournamentRoundType::Qualification)
        return true;
    const TournamentMatchup* matchup = round.LocalMatchup();
    // An unfinished game counts as a try although it has no score yet.
    return (matchup != nullptr && matchup->LocalUser()->PlayedGameAmount() > 0) ||
           UserDatas::HasGameSave(GameMode::Tournament);
}

bool TournamentManager::ShouldOpenTutorialPopup() {
    return !TournamentPopupFlags::HowToPlayHasBeenDisplayed() && !HasBeenTried() &&
           M().settings.DisplayTutoOnFirstTournament;
}

int TournamentManager::TournamentID() { return SaveManager::GetInt(TOURNAMENT_ID_KEY, 0); }
void TournamentManager::SetTournamentID(int id) { SaveManager::SetInt(TOURNAMENT_ID_KEY, id); }
int TournamentManager::NewRoundDisplaymentAmount() {
    return SaveManager::GetInt(NEW_ROUND_DISPLAYMENT_AMOUNT_KEY, 0);
}
void TournamentManager::SetNewRoundDisplaymentAmount(int amount) {
    SaveManager::SetInt(NEW_ROUND_DISPLAYMENT_AMOUNT_KEY, amount);
}
const std::vector<Common::DateTime>& TournamentManager::LastGameDateTimes() { return M().lastGameDateTimes; }

Engine::EventSource<>& TournamentManager::StateUpdated() { return M().stateUpdated; }

// ---- rewards ----

bool TournamentManager::TryCollectReward(TournamentRoundType type,
                                         std::optional<Engine::Task<void>>& animation) {
    RequireInitialization();
    // Emptied first, so it holds a task only when the call returns true.
    animation.reset();
    if (!M().settings.Enabled)
        return false;
    UpdateState(false);
    auto& rounds = M().state.rounds;
    const auto found = std::find_if(rounds.rbegin(), rounds.rend(),
                                    [type](const TournamentRound& round) { return round.type == type; });
    if (found == rounds.rend())
        return false;
    TournamentRound& round = *found;
    const std::string name = ToString(type);
    if (!round.IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner()) {
        Log::Warning(fmt::format(
            "Cannot collect reward until the round \"{0}\" is ended or the winner is scelled", name));
        return false;
    }
    if (round.rewardsHasBeenCollected) {
        Log::Warning(fmt::format("Reward for {0} is already collected", name));
        return false;
    }
    if (!round.IsLocalUserAheadHisOpponent()) {
        Log::Warning(fmt::format("LocalUser is not a winner on {0} round, cannot collect reward", name));
        return false;
    }
    // Marked before the claim starts and saved before it too, so a second call meets the "already
    // collected" test above instead of paying again.
    round.rewardsHasBeenCollected = true;
    std::vector<Common::Reward> rewards = GetRewards(type);
    Save();
    animation = Common::RewardsManager::Instance().ClaimThenDisplay(
        std::move(rewards), REWARDED_ADS_CONTEXT, fmt::format("Tournament_{0}", name),
        M().settings.AllowDoubleRewardWithAds, nullptr, false);
    return true;
}

std::vector<Common::Reward> TournamentManager::GetRewards(TournamentRoundType type) {
    if (type == TournamentRoundType::Final)
        return GetFinalRewards();
    // The rewards come from the settings as they are now, unlike the game amount, which follows
    // the copy kept in the round.
    const TournamentRoundSettings* settings = M().settings.TryGetRoundSettings(type);
    if (settings == nullptr) {
        Log::Warning(
            fmt::format("Trying to get rewards for a roundType without reward (roundType: {0}). Action: "
                        "ensure you are not "
                        "asking reward for None OR configuration has rewards for all roundType",
                        ToString(type)));
        return {};
    }
    return Common::RewardsManager::Instance().ParseRewards(settings->Rewards ? &*settings->Rewards : nullptr);
}

// Adds the next unlockable the player does not have yet to the final's configured rewards. Once
// nothing is left to unlock, the configured ones are returned alone.
std::vector<Common::Reward> TournamentManager::GetFinalRewards() {
    RequireInitialization();
    const TournamentRoundSettings* settings = M().settings.TryGetRoundSettings(TournamentRoundType::Final);
    std::vector<Common::Reward> rewards;
    if (settings != nullptr)
        rewards = Common::RewardsManager::Instance().ParseRewards(settings->Rewards ? &*settings->Rewards
                                                                                    : nullptr);
    Common::Reward unlockable;
    if (TryGetNextFinalUnlockableReward(unlockable))
        rewards.push_back(std::move(unlockable));
    return rewards;
}

bool TournamentManager::TryGetNextFinalUnlockableReward(Common::Reward& reward) {
    reward = {};
    if (!M().settings.UnlockableRewards)
        return false;
    for (const std::string& entry : *M().settings.UnlockableRewards) {
        // The suffix is removed for the unlock test only: an entry "FOX_AVATAR" is looked up as
        // "FOX", while the reward is parsed from the full entry. The inner loop removes each
        // occurrence, wherever it stands in the text.
        std::string id = entry;
        for (const char* suffix : {"_AVATAR", "_DICE_SKIN"}) {
            for (auto at = id.find(suffix); at != std::string::npos; at = id.find(suffix))
                id.erase(at, std::char_traits<char>::length(suffix));
        }
        if (Common::UnlockablesManager::IsUnlocked(id))
            continue;
        const std::vector<std::string> ids{entry};
        const std::vector<Common::Reward> parsed = Common::RewardsManager::Instance().ParseRewards(ids);
        if (parsed.empty()) {
            Log::Warning(
                fmt::format("The unlockable reward \"{0}\" cannot be read and is skipped. Action: fix "
                            "the entry in {1}",
                            entry, TournamentSettings::UNLOCKABLE_REWARDS_KEY));
            continue;
        }
        reward = parsed.front();
        // A reward with an amount ends the search with false although reward has been filled, so
        // callers must go by the returned value.
        return !reward.HasAmount();
    }
    return false;
}

// Brings the last-seen values of both sides in each matchup up to the current ones, which quiets
// the opponent's tooltip until his total changes again. No update runs first, so games that have
// fallen due since the last query are not marked as seen.
void TournamentManager::UpdateLastSeenValues(TournamentRoundType type) {
    auto& rounds = M().state.rounds;
    const auto found = std::find_if(rounds.begin(), rounds.end(),
                                    [type](const TournamentRound& round) { return round.type == type; });
    if (found == rounds.end()) {
        Log::Warning(fmt::format("Round {0} not found. Cannot update last seen values", ToString(type)));
        return;
    }
    for (TournamentMatchup& matchup : found->matchups) {
        for (TournamentUser* user : {&matchup.player1, &matchup.player2}) {
            user->previousSeenPlayedGameAmount = user->PlayedGameAmount();
            user->previousSeenScore = user->TotalScore();
        }
    }
    Save();
    M().stateUpdated.Invoke();
}

bool TournamentManager::CanDisplaySkipTimer(TournamentRoundType type) {
    const TournamentSettings& settings = M().settings;
    if (type != TournamentRoundType::None &&
        settings.BetweenRoundStrategy != TournamentBetweenRoundStrategy::WaitWithSkipTimer)
        return false;
    const TournamentSkipTimerRules& rules = settings.SkipTimerRules;
    const int limit = rules.DisableBeyondGameAmountInInterval;
    const auto& times = M().lastGameDateTimes;
    // With the rules off there is no limit, and fewer remembered games than the limit cannot have
    // reached it.
    if (!rules.Enable || static_cast<int>(times.size()) < limit)
        return true;
    const DateTime threshold = Now() - rules.Interval;
    // One of the last games lying outside the interval is enough to allow the skip. With a limit
    // of 3 and an interval of 24 hours, games 30, 5 and 1 hours ago allow it, while games 20, 5
    // and 1 hours ago do not. A limit of 0 runs no loop and refuses.
    for (int i = 0; i < limit; ++i) {
        if (times[times.size() - 1 - static_cast<std::size_t>(i)] <= threshold)
            return true;
    }
    return false;
}

// ---- new-round popup ----

bool TournamentManager::TryGetUserLifeCycleStateOnNewRoundPopupDisplayement(
    Common::UserLifeCycle& lifeCycle) {
    return SaveManager::TryGetObject(NEW_ROUND_LIFE_CYCLE_KEY, lifeCycle);
}

void TournamentManager::SetUserLifeCycleStateOnNewRoundPopupDisplayement(
    const Common::UserLifeCycle& lifeCycle) {
    SaveManager::SetObject(NEW_ROUND_LIFE_CYCLE_KEY, lifeCycle);
}

namespace {

bool NewRoundReminderIsDue() {
    const auto& reminder = TournamentManager::Settings().NewUnstartedRoundReminderSettings;
    // The first display is no reminder, hence the minus one: with a maximum of 2, reminders stop
    // at an amount of 3, which is one display and two reminders.
    if (TournamentManager::NewRoundDisplaymentAmount() - 1 >= reminder.MaxReminderAmount)
        return false;
    Common::UserLifeCycle stored;
    if (!TournamentManager::TryGetUserLifeCycleStateOnNewRoundPopupDisplayement(stored))
        return false;
    // The reminder falls due once the user's life cycle has moved on from the last display by what
    // the rules ask. Without a stored state there is nothing to count from, and no reminder comes.
    const Common::UserLifeCycleTarget target =
        Common::UserLifeCycleTarget(stored) + reminder.Rules.ToTarget();
    return Common::CurrentUserLifeCycleManager::GetCurrent() >= target;
}

} // namespace

bool TournamentManager::NewRoundPopupIsDue(const TournamentRound& round) {
    if (TournamentNewRoundUnlockedPopup::HasBeenDisplayed(round.type) && !NewRoundReminderIsDue())
        return false;
    if (round.IsEndDateTimeReached())
        return false;
    const TournamentMatchup* matchup = round.LocalMatchup();
    const TournamentUser* local = matchup ? matchup->LocalUser() : nullptr;
    if (local == nullptr || local->TotalScore() != 0)
        return false;
    // The qualification of the very first tournament is not announced; from the id 2 on it is.
    return !(round.type == TournamentRoundType::Qualification && TournamentID() == 1);
}

Engine::Task<bool> TournamentManager::TryDisplayUpdatesPopup() {
    TournamentRound round;
    if (!IsUnlocked() || !TryGetFirstRoundWithPlayerWithoutCollectedReward(round) ||
        !NewRoundPopupIsDue(round))
        co_return false;
    // Registered under this call's own set, so other contextual parameters stay as they are.
    const Common::AnalyticsParameters parameters = TournamentAnalytics::GetRoundParameters(&round);
    const void* context = &parameters;
    Common::AnalyticsManager::SetContextualParameters(context, parameters);
    Common::UnlockPopup::Result result = Common::UnlockPopup::Result::Close;
    try {
        auto* popup = Common::UIManager::AddPopup<TournamentNewRoundUnlockedPopup>(
            TournamentNewRoundUnlockedPopup::TEMPLATE_PATH);
        result = co_await popup->OpenAndWaitClose(round.type, Common::UnlockPopup::Mode::ViewAndCloseButtons);
    } catch (...) {
        // Cleared on the failing path as well as the normal one, because the context is the
        // address of a local that is gone once this call ends.
        Common::AnalyticsManager::ClearContextualParameters(context);
        throw;
    }
    Common::AnalyticsManager::ClearContextualParameters(context);
    if (result == Common::UnlockPopup::Result::View)
        co_await TournamentPageRoute::OpenTournamentPage();
    // Counted after the popup has closed and the page, if asked for, has opened. If either throws,
    // the amount and the stored life cycle stay as they were.
    SetNewRoundDisplaymentAmount(NewRoundDisplaymentAmount() + 1);
    SetUserLifeCycleStateOnNewRoundPopupDisplayement(Common::CurrentUserLifeCycleManager::GetCurrent());
    co_return true;
}

void TournamentManager::ApplyContextualParameters() {
    RequireInitialization();
    const auto& rounds = M().state.rounds;
    // The old set is lent out to be emptied and refilled, and the result goes back into the same
    // optional. Its address, which serves as the context, therefore stays the same across calls.
    Common::AnalyticsParameters* reuse = M().contextualParameters ? &*M().contextualParameters : nullptr;
    M().contextualParameters =
        TournamentAnalytics::GetRoundParameters(rounds.empty() ? nullptr : &rounds.back(), reuse);
    Common::AnalyticsManager::SetContextualParameters(ContextualParametersContext(),
                                                      *M().contextualParameters);
}

// Does nothing when no set is applied, so the chest button can call it even if the manager was not
// initialized and nothing was applied before.
void TournamentManager::ClearContextualParameters() {
    if (!M().contextualParameters)
        return;
    Common::AnalyticsManager::ClearContextualParameters(ContextualParametersContext());
    M().contextualParameters.reset();
}

// Puts the state in memory back to its beginning and removes the listeners; what is saved is left
// as it is. The contextual parameters are cleared through their own method so that the analytics
// manager lets go of them too.
void TournamentManager::ResetForTests() {
    CancelTimer();
    ClearContextualParameters();
    M().clockSubscription.Reset();
    M().resetSubscription.Reset();
    M().stateUpdated.Clear();
    M().initializationState = InitializationState::None;
    M().settings = TournamentSettings();
    M().state = {};
    M().roundsListExists = false;
    M().lastGameDateTimes.clear();
}

} // namespace Quorvanel::Zolto
