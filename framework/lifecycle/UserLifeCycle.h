#pragma once

#include "framework/timing/DateTime.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Counts per game type ("Normal", "Tournament", "Solo"), in the order the types were first counted.
using GameTypeCounts = nlohmann::ordered_map<std::string, int>;

// How much the player has used the app. The per-type tables may be absent (a record read from an older
// save); an absent table counts as empty, with a warning naming its field.
struct UserLifeCycle {
    int appLaunchCount = 0;
    int playedDayCount = 0;
    DateTime firstPlayedDateTime;
    DateTime lastPlayedDateTime;
    std::optional<GameTypeCounts> gameTypesToEndedGameCounts;
    std::optional<GameTypeCounts> gameTypesToStartedGameCounts;
    std::optional<GameTypeCounts> gameTypesToEndedGameInSessionCounts;
    std::optional<GameTypeCounts> gameTypesToStartedGameInSessionCounts;

    int GetEndedGameCount(std::string_view gameType) const;
    int GetStartedGameCount(std::string_view gameType) const;
    int GetEndedGameCountInSession(std::string_view gameType) const;
    int GetStartedGameCountInSession(std::string_view gameType) const;

    // Sums over every game type of the matching table.
    int GlobalStartedGameCount() const;
    int GlobalStartedGameCountInSession() const;
    int GlobalEndedGameCount() const;
    int GlobalEndedGameCountInSession() const;

    bool operator==(const UserLifeCycle&) const = default;

    // The JSON text of the record.
    std::string ToString() const;
};

// Counters stop at the limits of int instead of wrapping: a counter past 2^31 - 1 stays there.
int SaturatingAdd(int counter, long long amount);

// The JSON form: the eight members in declaration order, an absent table as null; the global sums are never
// written. A missing member leaves its field at its default.
void to_json(nlohmann::ordered_json& json, const UserLifeCycle& lifeCycle);
void from_json(const nlohmann::ordered_json& json, UserLifeCycle& lifeCycle);
void to_json(nlohmann::json& json, const UserLifeCycle& lifeCycle);
void from_json(const nlohmann::json& json, UserLifeCycle& lifeCycle);

} // namespace Quorvanel::Common
