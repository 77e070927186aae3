/*
 * Builds targets from life cycles, adds them, compares a life cycle with them and moves them to
 * and from JSON. Both comparisons share one walk over the counters and tables and differ only in
 * the predicate they hand it; the two JSON flavours likewise share one pair of templates. Screen
 * edits the raw JSON in place, so it has to run before from_json reads the object. An absent table
 * sets no condition in a comparison, yet a target built from a life cycle or by addition has all
 * four tables present.
 */
#include "framework/lifecycle/UserLifeCycleTarget.h"

#include "framework/configs/BoundedReader.h"
#include "framework/lifecycle/GameTypeCountsJson.h"

#include <functional>

namespace Quorvanel::Common {
namespace {

// An absent table comes out as a present, empty one. The two pass the same comparisons but are not
// equal under operator==.
GameTypeCounts CopyOrEmpty(const std::optional<GameTypeCounts>& table) {
    return table.value_or(GameTypeCounts());
}

// Starts from a copy of `a` and adds the counts of `b`, relying on merged[type] starting at zero
// for a type that `a` lacks. For example {x: 2} and {x: 3, y: 1} give {x: 5, y: 1}. The result is
// present even when both inputs are absent.
std::optional<GameTypeCounts> Merge(const std::optional<GameTypeCounts>& a,
                                    const std::optional<GameTypeCounts>& b) {
    GameTypeCounts merged = CopyOrEmpty(a);
    if (b) {
        for (const auto& [type, count] : *b)
            merged[type] += count;
    }
    return merged;
}

using Compare = std::function<bool(int lifeCycleValue, int targetValue)>;
using Getter = int (UserLifeCycle::*)(std::string_view) const;

// Walks the target's table, not the life cycle's, so game types that only the life cycle has
// played are ignored. `get` is the life cycle's lookup that matches the table; pairing it with
// another table would compare unrelated counts.
bool EntriesPass(const UserLifeCycle& lifeCycle, const std::optional<GameTypeCounts>& targetTable, Getter get,
                 const Compare& passes) {
    // No table means no condition. An empty table also passes, since its loop runs zero times.
    if (!targetTable)
        return true;
    for (const auto& [type, count] : *targetTable) {
        if (!passes((lifeCycle.*get)(type), count))
            return false;
    }
    return true;
}

// Every comparison in order, stopping at the first that fails.
bool Reaches(const UserLifeCycle& lifeCycle, const UserLifeCycleTarget& target, const Compare& passes) {
    // The life cycle's number goes first and the target's second in each call; swapping them would
    // turn >= into <=. A counter has no absent state, so one left at 0 is still compared, unlike
    // an absent table.
    return passes(lifeCycle.appLaunchCount, target.appLaunchCount) &&
           passes(lifeCycle.playedDayCount, target.playedDayCount) &&
           passes(lifeCycle.GlobalEndedGameCount(), target.globalEndedGameCount) &&
           passes(lifeCycle.GlobalEndedGameCountInSession(), target.globalEndedGameCountInSession) &&
           passes(lifeCycle.GlobalStartedGameCount(), target.globalStartedGameCount) &&
           passes(lifeCycle.GlobalStartedGameCountInSession(), target.globalStartedGameCountInSession) &&
           EntriesPass(lifeCycle, target.gameTypesToEndedGameCounts, &UserLifeCycle::GetEndedGameCount,
                       passes) &&
           EntriesPass(lifeCycle, target.gameTypesToEndedGameInSessionCounts,
                       &UserLifeCycle::GetEndedGameCountInSession, passes) &&
           EntriesPass(lifeCycle, target.gameTypesToStartedGameCounts, &UserLifeCycle::GetStartedGameCount,
                       passes) &&
           EntriesPass(lifeCycle, target.gameTypesToStartedGameInSessionCounts,
                       &UserLifeCycle::GetStartedGameCountInSession, passes);
}

// A template because nlohmann::json and nlohmann::ordered_json are separate types. With
// ordered_json the order of the assignments below is the order of the text; nlohmann::json sorts
// its keys whatever the order here.
template <class BasicJson>
void Write(BasicJson& json, const UserLifeCycleTarget& value) {
    // Starting from a new object drops whatever `json` held before, so no earlier member is left
    // among the ten.
    json = BasicJson::object();
    json["appLaunchCount"] = value.appLaunchCount;
    json["playedDayCount"] = value.playedDayCount;
    json["globalStartedGameCount"] = value.globalStartedGameCount;
    json["globalStartedGameCountInSession"] = value.globalStartedGameCountInSession;
    json["globalEndedGameCount"] = value.globalEndedGameCount;
    json["globalEndedGameCountInSession"] = value.globalEndedGameCountInSession;
    json["gameTypesToStartedGameCounts"] =
        GameTypeCountsJson::Write<BasicJson>(value.gameTypesToStartedGameCounts);
    json["gameTypesToStartedGameInSessionCounts"] =
        GameTypeCountsJson::Write<BasicJson>(value.gameTypesToStartedGameInSessionCounts);
    json["gameTypesToEndedGameCounts"] =
        GameTypeCountsJson::Write<BasicJson>(value.gameTypesToEndedGameCounts);
    json["gameTypesToEndedGameInSessionCounts"] =
        GameTypeCountsJson::Write<BasicJson>(value.gameTypesToEndedGameInSessionCounts);
}

// The names must match those in Write and those in the header's bounds letter for letter. A name
// changed in one place only would lose the member on reading, or let its number through
// unscreened.
template <class BasicJson>
void Read(const BasicJson& json, UserLifeCycleTarget& value) {
    using GameTypeCountsJson::ReadValue;
    ReadValue(json, "appLaunchCount", value.appLaunchCount);
    ReadValue(json, "playedDayCount", value.playedDayCount);
    ReadValue(json, "globalStartedGameCount", value.globalStartedGameCount);
    ReadValue(json, "globalStartedGameCountInSession", value.globalStartedGameCountInSession);
    ReadValue(json, "globalEndedGameCount", value.globalEndedGameCount);
    ReadValue(json, "globalEndedGameCountInSession", value.globalEndedGameCountInSession);
    GameTypeCountsJson::Read(json, "gameTypesToStartedGameCounts", value.gameTypesToStartedGameCounts);
    GameTypeCountsJson::Read(json, "gameTypesToStartedGameInSessionCounts",
                             value.gameTypesToStartedGameInSessionCounts);
    GameTypeCountsJson::Read(json, "gameTypesToEndedGameCounts", value.gameTypesToEndedGameCounts);
    GameTypeCountsJson::Read(json, "gameTypesToEndedGameInSessionCounts",
                             value.gameTypesToEndedGameInSessionCounts);
}

} // namespace

// A snapshot: later changes to the life cycle do not reach it. Adding a target to it gives a
// threshold counted from that moment: 7 launches now plus a target of 3 launches makes 10.
UserLifeCycleTarget::UserLifeCycleTarget(const UserLifeCycle& lifeCycle)
    : appLaunchCount(lifeCycle.appLaunchCount),
      playedDayCount(lifeCycle.playedDayCount),
      globalStartedGameCount(lifeCycle.GlobalStartedGameCount()),
      globalStartedGameCountInSession(lifeCycle.GlobalStartedGameCountInSession()),
      globalEndedGameCount(lifeCycle.GlobalEndedGameCount()),
      globalEndedGameCountInSession(lifeCycle.GlobalEndedGameCountInSession()),
      gameTypesToStartedGameCounts(CopyOrEmpty(lifeCycle.gameTypesToStartedGameCounts)),
      gameTypesToStartedGameInSessionCounts(CopyOrEmpty(lifeCycle.gameTypesToStartedGameInSessionCounts)),
      gameTypesToEndedGameCounts(CopyOrEmpty(lifeCycle.gameTypesToEndedGameCounts)),
      gameTypesToEndedGameInSessionCounts(CopyOrEmpty(lifeCycle.gameTypesToEndedGameInSessionCounts)) {}

// Adds field by field, so a new counter needs its own line here as well as in the constructor,
// Reaches, Write and Read. One left out here would stay 0 in the sum without any error.
UserLifeCycleTarget UserLifeCycleTarget::operator+(const UserLifeCycleTarget& other) const {
    UserLifeCycleTarget sum;
    sum.appLaunchCount = appLaunchCount + other.appLaunchCount;
    sum.playedDayCount = playedDayCount + other.playedDayCount;
    sum.globalStartedGameCount = globalStartedGameCount + other.globalStartedGameCount;
    sum.globalStartedGameCountInSession =
        globalStartedGameCountInSession + other.globalStartedGameCountInSession;
    sum.globalEndedGameCount = globalEndedGameCount + other.globalEndedGameCount;
    sum.globalEndedGameCountInSession = globalEndedGameCountInSession + other.globalEndedGameCountInSession;
    // Merge returns present tables, so even the sum of two default targets is not equal to a
    // default target: its tables are empty, not absent.
    sum.gameTypesToStartedGameCounts =
        Merge(gameTypesToStartedGameCounts, other.gameTypesToStartedGameCounts);
    sum.gameTypesToStartedGameInSessionCounts =
        Merge(gameTypesToStartedGameInSessionCounts, other.gameTypesToStartedGameInSessionCounts);
    sum.gameTypesToEndedGameCounts = Merge(gameTypesToEndedGameCounts, other.gameTypesToEndedGameCounts);
    sum.gameTypesToEndedGameInSessionCounts =
        Merge(gameTypesToEndedGameInSessionCounts, other.gameTypesToEndedGameInSessionCounts);
    return sum;
}

void UserLifeCycleTarget::Screen(nlohmann::json& object, std::string_view source) {
    // The six plain counters are numbers directly in the object, so one call takes all their
    // bounds.
    BoundedReader::Screen(object, source, APP_LAUNCH_COUNT, PLAYED_DAY_COUNT, GLOBAL_STARTED_GAME_COUNT,
                          GLOBAL_STARTED_GAME_COUNT_IN_SESSION, GLOBAL_ENDED_GAME_COUNT,
                          GLOBAL_ENDED_GAME_COUNT_IN_SESSION);
    // The table members hold numbers one level deeper, one for each game type, so a single bound
    // covers all entries of its table. The list holds pointers to avoid copying the bounds.
    for (const auto* table : {&STARTED_GAME_COUNTS, &STARTED_GAME_IN_SESSION_COUNTS, &ENDED_GAME_COUNTS,
                              &ENDED_GAME_IN_SESSION_COUNTS})
        BoundedReader::ScreenMemberEntries(object, *table, source);
}

// Going through ordered_json keeps the members in the order of Write instead of alphabetical
// order. The text is a single line, and dump() throws if a string in it is not valid UTF-8.
std::string UserLifeCycleTarget::ToString() const { return nlohmann::ordered_json(*this).dump(); }

// One short number fails the whole target: 5 launches against 3 pass, but 0 played days against 1
// then make the result false.
bool operator>=(const UserLifeCycle& lifeCycle, const UserLifeCycleTarget& target) {
    return Reaches(lifeCycle, target, [](int own, int wanted) { return own >= wanted; });
}

// Counters that the target leaves at 0 count here too: a target asking only for 3 launches stops
// holding as soon as the life cycle has 1 played day, since 1 <= 0 is false.
bool operator<=(const UserLifeCycle& lifeCycle, const UserLifeCycleTarget& target) {
    return Reaches(lifeCycle, target, [](int own, int wanted) { return own <= wanted; });
}

// nlohmann finds these four by argument-dependent lookup, so they must stay in the namespace of
// UserLifeCycleTarget; the templates they call are local to this source file.
void to_json(nlohmann::ordered_json& json, const UserLifeCycleTarget& target) { Write(json, target); }
void from_json(const nlohmann::ordered_json& json, UserLifeCycleTarget& target) { Read(json, target); }
void to_json(nlohmann::json& json, const UserLifeCycleTarget& target) { Write(json, target); }
void from_json(const nlohmann::json& json, UserLifeCycleTarget& target) { Read(json, target); }

} // namespace Quorvanel::Common
