/*
 * Keeps one life cycle record and one record of today's play in memory for the whole process and
 * writes both through SaveManager. Initialize loads or builds the life cycle, decides whether a
 * later calendar day has begun, counts the launch and saves. Until it has finished, reading the
 * records or counting games throws; only play time may be added earlier. Counting a game raises a
 * total and a session table, takes today's record afresh from the save, then writes both records
 * back. A reset of the save returns the state to None, so Initialize can run again.
 */
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

namespace {

struct ManagerState {
    // Its tables are absent until Initialize or ForceState fills them.
    UserLifeCycle current;
    UserPlayedDayData today;
    // Moves from None through IsInitializing to Initialized, and back to None when the save is
    // reset.
    InitializationState initializationState = InitializationState::None;
    Engine::Subscription resetSubscription;
};

ManagerState& State() {
    static ManagerState state;
    // Runs once, on the first call of State(), so the reset is registered as soon as there is
    // state to reset.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&CurrentUserLifeCycleManager::ResetForTests);
    return state;
}

// Also throws while Initialize is still running, so a catch-up function cannot call the guarded
// methods.
void RequireInitialized() {
    if (State().initializationState != InitializationState::Initialized) {
        throw Engine::InvalidOperationException(
            "[CurrentUserLifeCycleManager] Cannot call until initialization has been performed. Action: Call "
            "Initialize()");
    }
}

void Save() {
    SaveManager::SetObject(CurrentUserLifeCycleManager::CURRENT_KEY, State().current);
    SaveManager::SetObject(CurrentUserLifeCycleManager::USER_PLAYED_DAY_KEY, State().today);
}

// The minimum last played date lies before today, so Initialize counts a first day: playedDayCount
// and appLaunchCount both go from 0 to 1.
UserLifeCycle DefaultRecord() {
    UserLifeCycle record;
    record.firstPlayedDateTime = DateTime::Now(); // the device's clock, not the replaceable one
    record.lastPlayedDateTime = DateTime::MinValue();
    record.gameTypesToEndedGameCounts = GameTypeCounts{};
    record.gameTypesToStartedGameCounts = GameTypeCounts{};
    record.gameTypesToEndedGameInSessionCounts = GameTypeCounts{};
    record.gameTypesToStartedGameInSessionCounts = GameTypeCounts{};
    return record;
}

// AddStartedGameCount and AddEndedGameCount dereference the tables unchecked, so a record from
// outside must pass through here before it is used.
void FillMissingTables(UserLifeCycle& record) {
    for (auto* table :
         {&record.gameTypesToEndedGameCounts, &record.gameTypesToStartedGameCounts,
          &record.gameTypesToEndedGameInSessionCounts, &record.gameTypesToStartedGameInSessionCounts}) {
        if (!*table)
            *table = GameTypeCounts{};
    }
}

UserLifeCycle LoadOrBuild(const CurrentUserLifeCycleManager::CatchUpFunction& catchUp) {
    UserLifeCycle saved;
    if (SaveManager::TryGetObject(CurrentUserLifeCycleManager::CURRENT_KEY, saved)) {
        if (!saved.gameTypesToEndedGameCounts) {
            Log::Warning("Getting current without gameTypesToEndedGameCounts beeing initialized");
            saved.gameTypesToEndedGameCounts = GameTypeCounts{};
        }
        if (!saved.gameTypesToStartedGameCounts) {
            Log::Warning("Getting current without gameTypesToStartedGameCounts beeing initialized");
            saved.gameTypesToStartedGameCounts = GameTypeCounts{};
        }
        // Session counts cover one run of the app, so whatever the save held for them is dropped.
        saved.gameTypesToEndedGameInSessionCounts = GameTypeCounts{};
        saved.gameTypesToStartedGameInSessionCounts = GameTypeCounts{};
        Log::Info("Get current UserLifeCycle from save");
        return saved;
    }
    Log::Info("Fail to get current UserLifeCycle, using default value");
    if (!catchUp)
        return DefaultRecord();
    // A catch-up function that throws must not stop the launch: the error is logged with its cause
    // and the default record takes over.
    try {
        UserLifeCycle caughtUp = catchUp();
        FillMissingTables(caughtUp);
        return caughtUp;
    } catch (...) {
        Log::Exception(
            Engine::Exception("Fail to get userLifeCycle from catch-up function. Falling back to default. "
                              "Action: check you catch-up function",
                              std::current_exception()));
        return DefaultRecord();
    }
}

// Only steps of exactly one count for the session. With an amount of 3 the total rises by 3, while
// the session table stays as it was and a warning names it.
void CountInSession(GameTypeCounts& inSession, const std::string& gameType, int amount,
                    const char* tableName) {
    if (amount == 1) {
        inSession[gameType] = SaturatingAdd(inSession[gameType], 1); // a missing type starts at 0
        return;
    }
    Log::Warning(
        fmt::format("Detect cheat usage (changing level without increase it by one). System does not "
                    "increase {0}. Action: if you do not use any cheat and "
                    "considere {0} should increase, check what is happening.",
                    tableName));
}

void AddGames(GameTypeCounts& total, GameTypeCounts& inSession, const std::string& gameType, int amount,
              const char* inSessionName) {
    RequireInitialized();
    total[gameType] = SaturatingAdd(total[gameType], amount);
    CountInSession(inSession, gameType, amount, inSessionName);
    // Today's record is read from the save, not from memory, and rises by one game whatever the
    // amount. With none saved, the one in memory is kept and written below.
    UserPlayedDayData today;
    if (SaveManager::TryGetObject(CurrentUserLifeCycleManager::USER_PLAYED_DAY_KEY, today)) {
        today.nGameToday = SaturatingAdd(today.nGameToday, 1);
        State().today = today;
    }
    Save();
}

} // namespace

void CurrentUserLifeCycleManager::Initialize(CatchUpFunction userLifeCycleCatchUpFunc) {
    auto& state = State();
    // Set before the load below, the state also turns away a call made from inside the catch-up
    // function.
    if (state.initializationState != InitializationState::None) {
        Log::Warning("Try to initialize twice. Action: ensure you are calling Initialize only one time");
        return;
    }
    state.initializationState = InitializationState::IsInitializing;
    state.current = LoadOrBuild(userLifeCycleCatchUpFunc);

    // GetNow() yields the replaceable clock, and the second call reads it. The time is read once,
    // so the day check and both records agree.
    const DateTime now = DateTimeNowProvider::GetNow()();
    // The clock going back is no new day: only a later calendar date counts.
    const bool newDay = state.current.lastPlayedDateTime.Date() < now.Date();
    if (newDay)
        state.current.playedDayCount = SaturatingAdd(state.current.playedDayCount, 1);

    UserPlayedDayData saved;
    const bool found = SaveManager::TryGetObject(USER_PLAYED_DAY_KEY, saved);
    // The saved day goes on only if it exists and the date has not moved on; otherwise counting
    // restarts from zero at the current time.
    state.today = found && !newDay ? saved : UserPlayedDayData{now, 0, 0};

    state.current.lastPlayedDateTime = now;
    state.current.appLaunchCount = SaturatingAdd(state.current.appLaunchCount, 1);
    Save();
    Log::Info(fmt::format("Current = {0}", state.current.ToString()));
    state.initializationState = InitializationState::Initialized;

    // The records in memory stay as they are after a reset, but the guarded methods throw until
    // Initialize has replaced them.
    state.resetSubscription = SaveManager::OnReset().Subscribe([] {
        State().resetSubscription.Reset();
        State().initializationState = InitializationState::None;
    });
}

UserLifeCycle CurrentUserLifeCycleManager::GetCurrent() {
    RequireInitialized();
    return State().current; // the tables are values: the copy owns new ones
}

UserPlayedDayData CurrentUserLifeCycleManager::GetCurrentPlayedDayData() {
    RequireInitialized();
    return State().today;
}

int CurrentUserLifeCycleManager::GetGlobalStartedGameCount() {
    RequireInitialized();
    return State().current.GlobalStartedGameCount();
}

int CurrentUserLifeCycleManager::GetGlobalEndedGameCount() {
    RequireInitialized();
    return State().current.GlobalEndedGameCount();
}

int CurrentUserLifeCycleManager::GetStartedGameCount(const std::string& gameType) {
    RequireInitialized();
    return State().current.GetStartedGameCount(gameType);
}

// The check must come before the tables are dereferenced, since they are absent until Initialize
// has run.
void CurrentUserLifeCycleManager::AddStartedGameCount(const std::string& gameType, int amount) {
    RequireInitialized();
    auto& current = State().current;
    AddGames(*current.gameTypesToStartedGameCounts, *current.gameTypesToStartedGameInSessionCounts, gameType,
             amount, "gameTypesToStartedGameInSessionCounts");
}

void CurrentUserLifeCycleManager::AddEndedGameCount(const std::string& gameType, int amount) {
    RequireInitialized();
    auto& current = State().current;
    AddGames(*current.gameTypesToEndedGameCounts, *current.gameTypesToEndedGameInSessionCounts, gameType,
             amount, "gameTypesToEndedGameInSessionCounts");
}

// May be called before Initialize, which is why it reads today's record from the save first.
// Seconds become minutes: 90 seconds add 1.5.
void CurrentUserLifeCycleManager::IncrementPlayTimeTodayOnGameEnded(float seconds) {
    UserPlayedDayData today;
    if (SaveManager::TryGetObject(USER_PLAYED_DAY_KEY, today)) {
        today.playTimeInMinutesToday += seconds / 60.0f;
        State().today = today;
    }
    if (State().initializationState != InitializationState::Initialized) {
        // Before Initialize the life cycle in memory is an empty record: writing it would wipe the saved one.
        SaveManager::SetObject(USER_PLAYED_DAY_KEY, State().today);
        return;
    }
    Save();
}

// Replaces the life cycle only; today's record keeps its values and is saved again beside it.
void CurrentUserLifeCycleManager::ForceState(UserLifeCycle userLifeCycle) {
    RequireInitialized();
    State().current = std::move(userLifeCycle);
    FillMissingTables(State().current);
    Save();
}

InitializationState CurrentUserLifeCycleManager::GetInitializationState() {
    return State().initializationState;
}

// Clears memory only; the saved records are left for the next Initialize to find.
void CurrentUserLifeCycleManager::ResetForTests() { State() = ManagerState{}; }

} // namespace Quorvanel::Common
