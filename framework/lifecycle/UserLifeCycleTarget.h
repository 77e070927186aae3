#pragma once

#include "framework/lifecycle/UserLifeCycle.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Quorvanel::Common {

// A threshold of the life-cycle counters, read from settings records. A life cycle reaches it when every
// counter and every per-type entry that the target names is reached; an absent table names nothing.
struct UserLifeCycleTarget {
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
