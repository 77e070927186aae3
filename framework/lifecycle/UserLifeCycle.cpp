/*
 * Answers questions about a life cycle record and turns it into JSON and back. The per-type
 * getters and the global sums share one lookup that treats an absent table as empty and logs a
 * warning with the field's name. One pair of templates does the JSON work for both the ordered and
 * the plain nlohmann type, and the overloads at the end hand over to it. Sums go through
 * SaturatingAdd, so a large total stops at the limit of int.
 */
#include "framework/lifecycle/UserLifeCycle.h"

#include "engine/core/SaturatedInt.h"
#include "framework/lifecycle/GameTypeCountsJson.h"
#include "framework/tools/Log.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace Quorvanel::Common {
namespace {

// The table, or nullptr after the warning that names the absent field.
const GameTypeCounts* TableOrWarn(const std::optional<GameTypeCounts>& table, std::string_view fieldName) {
    // The pointer refers into the record itself, so it holds only until that table is reset or
    // replaced.
    if (table)
        return &*table;
    Log::Warning(std::string(fieldName) +
                 " is undefined, returning 0. Action: ensure you initialize that field");
    return nullptr;
}

int CountOf(const std::optional<GameTypeCounts>& table, std::string_view fieldName,
            std::string_view gameType) {
    const GameTypeCounts* counts = TableOrWarn(table, fieldName);
    if (counts == nullptr)
        return 0;
    const auto it = counts->find(std::string(gameType));
    // A type that was never counted gives 0 without a warning; only an absent table warns.
    return it == counts->end() ? 0 : it->second;
}

int SumOf(const std::optional<GameTypeCounts>& table, std::string_view fieldName) {
    const GameTypeCounts* counts = TableOrWarn(table, fieldName);
    if (counts == nullptr)
        return 0;
    // Saturates at each step: 2147483647 followed by 5 stays at 2147483647. An empty table sums to
    // 0.
    return std::accumulate(counts->begin(), counts->end(), 0,
                           [](int sum, const auto& entry) { return SaturatingAdd(sum, entry.second); });
}

template <class BasicJson>
void Write(BasicJson& json, const UserLifeCycle& value) {
    // Starts from an empty object, so nothing the target held before survives. An ordered_json
    // keeps the members in the order assigned here, while plain json sorts them by key.
    json = BasicJson::object();
    json["appLaunchCount"] = value.appLaunchCount;
    json["playedDayCount"] = value.playedDayCount;
    json["firstPlayedDateTime"] = value.firstPlayedDateTime;
    json["lastPlayedDateTime"] = value.lastPlayedDateTime;
    json["gameTypesToEndedGameCounts"] =
        GameTypeCountsJson::Write<BasicJson>(value.gameTypesToEndedGameCounts);
    json["gameTypesToStartedGameCounts"] =
        GameTypeCountsJson::Write<BasicJson>(value.gameTypesToStartedGameCounts);
    json["gameTypesToEndedGameInSessionCounts"] =
        GameTypeCountsJson::Write<BasicJson>(value.gameTypesToEndedGameInSessionCounts);
    json["gameTypesToStartedGameInSessionCounts"] =
        GameTypeCountsJson::Write<BasicJson>(value.gameTypesToStartedGameInSessionCounts);
}

// Null is treated in two ways: a plain value keeps what the field already held, whereas a table
// becomes absent. Reading into a record already in use therefore keeps old values wherever a
// member is missing.
template <class BasicJson>
void Read(const BasicJson& json, UserLifeCycle& value) {
    using namespace GameTypeCountsJson;
    ReadValue(json, "appLaunchCount", value.appLaunchCount);
    ReadValue(json, "playedDayCount", value.playedDayCount);
    ReadValue(json, "firstPlayedDateTime", value.firstPlayedDateTime);
    ReadValue(json, "lastPlayedDateTime", value.lastPlayedDateTime);
    // The namespace must be spelled out: this template is also called Read and would hide the one
    // for tables.
    GameTypeCountsJson::Read(json, "gameTypesToEndedGameCounts", value.gameTypesToEndedGameCounts);
    GameTypeCountsJson::Read(json, "gameTypesToStartedGameCounts", value.gameTypesToStartedGameCounts);
    GameTypeCountsJson::Read(json, "gameTypesToEndedGameInSessionCounts",
                             value.gameTypesToEndedGameInSessionCounts);
    GameTypeCountsJson::Read(json, "gameTypesToStartedGameInSessionCounts",
                             value.gameTypesToStartedGameInSessionCounts);
}

} // namespace

// The field name goes along only for the warning, so it must match the table passed beside it.
int UserLifeCycle::GetEndedGameCount(std::string_view gameType) const {
    return CountOf(gameTypesToEndedGameCounts, "gameTypesToEndedGameCounts", gameType);
}
int UserLifeCycle::GetStartedGameCount(std::string_view gameType) const {
    return CountOf(gameTypesToStartedGameCounts, "gameTypesToStartedGameCounts", gameType);
}
int UserLifeCycle::GetEndedGameCountInSession(std::string_view gameType) const {
    return CountOf(gameTypesToEndedGameInSessionCounts, "gameTypesToEndedGameInSessionCounts", gameType);
}
int UserLifeCycle::GetStartedGameCountInSession(std::string_view gameType) const {
    return CountOf(gameTypesToStartedGameInSessionCounts, "gameTypesToStartedGameInSessionCounts", gameType);
}

// The sum is made in 64 bits, where two int-sized values cannot overflow, and only then narrowed:
// 2147483647 plus 1 is 2147483648 there and comes back as 2147483647. A negative amount lowers the
// counter.
int SaturatingAdd(int counter, long long amount) {
    return Engine::SaturatedInt(static_cast<std::int64_t>(counter) + amount);
}

int UserLifeCycle::GlobalStartedGameCount() const {
    return SumOf(gameTypesToStartedGameCounts, "gameTypesToStartedGameCounts");
}
int UserLifeCycle::GlobalStartedGameCountInSession() const {
    return SumOf(gameTypesToStartedGameInSessionCounts, "gameTypesToStartedGameInSessionCounts");
}
int UserLifeCycle::GlobalEndedGameCount() const {
    return SumOf(gameTypesToEndedGameCounts, "gameTypesToEndedGameCounts");
}
int UserLifeCycle::GlobalEndedGameCountInSession() const {
    return SumOf(gameTypesToEndedGameInSessionCounts, "gameTypesToEndedGameInSessionCounts");
}

// Uses the ordered type so that the text lists the members in the order Write assigns them. The
// dump throws if a game type is not valid UTF-8.
std::string UserLifeCycle::ToString() const { return nlohmann::ordered_json(*this).dump(); }

// nlohmann finds these overloads by argument-dependent lookup, so they must stay in the namespace
// of UserLifeCycle. Both JSON types need their own pair, because ordered_json and json are
// distinct types.
void to_json(nlohmann::ordered_json& json, const UserLifeCycle& lifeCycle) { Write(json, lifeCycle); }
void from_json(const nlohmann::ordered_json& json, UserLifeCycle& lifeCycle) { Read(json, lifeCycle); }
void to_json(nlohmann::json& json, const UserLifeCycle& lifeCycle) { Write(json, lifeCycle); }
void from_json(const nlohmann::json& json, UserLifeCycle& lifeCycle) { Read(json, lifeCycle); }

} // namespace Quorvanel::Common
