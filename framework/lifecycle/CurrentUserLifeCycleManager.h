#pragma once

#include "framework/lifecycle/UserLifeCycle.h"
#include "framework/lifecycle/UserPlayedDayData.h"
#include "framework/tools/InitializationState.h"

#include <functional>
#include <string>

namespace Quorvanel::Common {

// The owner of the player's activity counters (launches, days, games per game type) and of today's
// play; both records are written to the save store after every change.
class CurrentUserLifeCycleManager {
public:
    static constexpr const char* CURRENT_KEY = "currentUserLifeCycle";
    static constexpr const char* USER_PLAYED_DAY_KEY = "userPlayedDayData";

    using CatchUpFunction = std::function<UserLifeCycle()>;

    static void Initialize(CatchUpFunction userLifeCycleCatchUpFunc = {});

    static UserLifeCycle GetCurrent();
    static UserPlayedDayData GetCurrentPlayedDayData();
    static int GetGlobalStartedGameCount();
    static int GetGlobalEndedGameCount();
    static int GetStartedGameCount(const std::string& gameType);
    static void AddStartedGameCount(const std::string& gameType, int amount = 1);
    static void AddEndedGameCount(const std::string& gameType, int amount = 1);
    static void IncrementPlayTimeTodayOnGameEnded(float seconds);
    static void ForceState(UserLifeCycle userLifeCycle);
    static InitializationState GetInitializationState();

    static void ResetForTests();
};

} // namespace Quorvanel::Common
