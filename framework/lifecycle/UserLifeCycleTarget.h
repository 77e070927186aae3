#pragma once

#include "framework/configs/Bound.h"
#include "framework/lifecycle/UserLifeCycle.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// A threshold of the life-cycle counters, read from settings records. A life cycle reaches it when every
// counter and every per-type entry that the target names is reached; an absent table names nothing.
struct UserLifeCycleTarget {
    // Every counter and table entry of a target read from outside: a million keeps every sum with a
    // player's own counts far from overflowing.
    static constexpr int MAX_COUNT = 1'000'000;
    static constexpr Bound<int> APP_LAUNCH_COUNT{"appLaunchCount", 0, 0, MAX_COUNT};
    static constexpr Bound<int> PLAYED_DAY_COUNT{"playedDayCount", 0, 0, MAX_COUNT};
    static constexpr Bound<int> GLOBAL_STARTED_GAME_COUNT{"globalStartedGameCount", 0, 0, MAX_COUNT};
    static constexpr Bound<int> GLOBAL_STARTED_GAME_COUNT_IN_SESSION{"globalStartedGameCountInSession", 0, 0,
                                                                     MAX_COUNT};
    static constexpr Bound<int> GLOBAL_ENDED_GAME_COUNT{"globalEndedGameCount", 0, 0, MAX_COUNT};
    static constexpr Bound<int> GLOBAL_ENDED_GAME_COUNT_IN_SESSION{"globalEndedGameCountInSession", 0, 0,
                                                                   MAX_COUNT};
    static constexpr Bound<int> STARTED_GAME_COUNTS{"gameTypesToStartedGameCounts", 0, 0, MAX_COUNT};
    static constexpr Bound<int> STARTED_GAME_IN_SESSION_COUNTS{"gameTypesToStartedGameInSessionCounts", 0, 0,
                                                               MAX_COUNT};
    static constexpr Bound<int> ENDED_GAME_COUNTS{"gameTypesToEndedGameCounts", 0, 0, MAX_COUNT};
    static constexpr Bound<int> ENDED_GAME_IN_SESSION_COUNTS{"gameTypesToEndedGameInSessionCounts", 0, 0,
                                                             MAX_COUNT};

    int appLaunchCount = 0;
    int playedDayCount = 0;
    int globalStartedGameCount = 0;
    int globalStartedGameCountInSession = 0;
    int globalEndedGameCount = 0;
    int globalEndedGameCountInSession = 0;
    std::optional<GameTypeCounts> gameTypesToStartedGameCounts;
    std::optional<GameTypeCounts> gameTypesToStartedGameInSessionCounts;
    std::optional<GameTypeCounts> gameTypesToEndedGameCounts;
    std::optional<GameTypeCounts> gameTypesToEndedGameInSessionCounts;

    UserLifeCycleTarget() = default;
    // The life cycle's counters, its global sums, and copies of its tables (empty for absent ones).
    explicit UserLifeCycleTarget(const UserLifeCycle& lifeCycle);

    // Counters summed; tables merged per game type (an absent table adds nothing).
    UserLifeCycleTarget operator+(const UserLifeCycleTarget& other) const;

    bool operator==(const UserLifeCycleTarget&) const = default;

    // The JSON text of the target.
    std::string ToString() const;

    // Screens the numbers of a target read from outside (`source` names it for the log) before it is
    // read: a refused counter reads as 0, a refused table entry is left out.
    static void Screen(nlohmann::json& object, std::string_view source);
};

// True when the life cycle reaches the target in every counter and every entry the target names.
bool operator>=(const UserLifeCycle& lifeCycle, const UserLifeCycleTarget& target);
// True when the target reaches the life cycle over the same counters and entries. Not the negation of >=:
// a life cycle may be both, or neither.
bool operator<=(const UserLifeCycle& lifeCycle, const UserLifeCycleTarget& target);

// The JSON form: the ten members in declaration order, an absent table as null; a missing member leaves its
// field at 0 or absent.
void to_json(nlohmann::ordered_json& json, const UserLifeCycleTarget& target);
void from_json(const nlohmann::ordered_json& json, UserLifeCycleTarget& target);
void to_json(nlohmann::json& json, const UserLifeCycleTarget& target);
void from_json(const nlohmann::json& json, UserLifeCycleTarget& target);

} // namespace Quorvanel::Common
