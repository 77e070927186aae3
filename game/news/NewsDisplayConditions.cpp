/*
 * Decides whether a news may be shown by testing its date and then its written conditions in
 * order, stopping at the first that fails. AreValid makes one evaluation object per call; Holds
 * trims each text and routes it by prefix to a helper, which asks the manager concerned. The
 * user's life cycle is read only when a first-played condition needs it and is then kept for the
 * rest of that evaluation.
 */
#include "game/news/NewsDisplayConditions.h"

#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/localization/LocalizedDate.h"
#include "framework/missions/MissionsManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaguesManager.h"
#include "game/news/NewsFeatures.h"
#include "game/tournament/TournamentManager.h"

#include <charconv>
#include <regex>
#include <string_view>

namespace Quorvanel::Zolto {

namespace {

constexpr std::string_view FEATURE_PREFIX = "feature_";
constexpr std::string_view LEVEL_PREFIX = "level_";
constexpr std::string_view REMOTE_BOOL_PREFIX = "remoteBool_";
constexpr std::string_view EVENT_PREFIX = "event_";
// Has no trailing underscore, unlike the prefixes above, because an operator and a date follow it
// directly.
constexpr std::string_view FIRST_PLAYED = "firstPlayedDateTime";

// A text of nothing but whitespace gives an empty string. For " level_5 ", first is 1 and last is
// 7, so 7 characters are kept.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The whole text must be one int: "12" gives 12, while "12a" (stop falls short of end), "+5", an
// empty text and a number too large for int all give nothing.
std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Empty only for an unknown operator, whatever the two dates are; FirstPlayedHolds relies on this
// to check an operator before it has a date.
std::optional<bool> Compare(const std::string& op, const Common::DateTime& left,
                            const Common::DateTime& right) {
    const auto l = left.Ticks();
    const auto r = right.Ticks();
    if (op == ">")
        return l > r;
    if (op == "<")
        return l < r;
    if (op == ">=")
        return l >= r;
    if (op == "<=")
        return l <= r;
    if (op == "==")
        return l == r;
    if (op == "!=")
        return l != r;
    return std::nullopt;
}

} // namespace

bool NewsDisplayConditions::AreValid(const Common::DateTime& date,
                                     const std::optional<std::vector<std::string>>& conditions,
                                     const Common::DateTime& deviceNow) {
    // A date equal to the device time passes; only a later one hides the news, and then no
    // condition is evaluated or logged.
    if (date.Ticks() > deviceNow.Ticks())
        return false;
    if (!conditions)
        return true;
    // One object serves all the conditions, so two first-played conditions that bound a period
    // compare against the same life cycle.
    NewsDisplayConditions evaluation(deviceNow);
    for (const auto& condition : *conditions) {
        if (!evaluation.Holds(condition))
            return false;
    }
    return true;
}

bool NewsDisplayConditions::Holds(const std::string& written) {
    // The length is that of the untrimmed text, so surrounding spaces count. Testing it before any
    // parsing also means the regex in FirstPlayedHolds gets at most 256 characters.
    if (written.size() > MAX_CONDITION_LENGTH) {
        Common::Log::Error(
            "The display condition starting with " + Quoted(written.substr(0, 32)) + " is longer than " +
            std::to_string(MAX_CONDITION_LENGTH) +
            " characters, the news is hidden. Action: shorten the condition in the remote config.");
        return false;
    }
    const std::string condition = Trim(written);
    // No prefix here is the start of another, so the order of these tests does not affect the
    // result. Matching is case-sensitive, and spaces after a prefix are not trimmed: they become
    // part of the key or id.
    if (condition.starts_with(FEATURE_PREFIX))
        return FeatureHolds(condition, written);
    if (condition.starts_with(LEVEL_PREFIX))
        return LevelHolds(condition, written);
    if (condition.starts_with(REMOTE_BOOL_PREFIX))
        return RemoteBoolHolds(condition.substr(REMOTE_BOOL_PREFIX.size()));
    if (condition.starts_with(EVENT_PREFIX))
        return EventHolds(condition.substr(EVENT_PREFIX.size()));
    if (condition.starts_with(FIRST_PLAYED))
        return FirstPlayedHolds(condition);
    Common::Log::Error(
        "The " + Quoted(written) +
        " display condition is not supported, please check the remote config or add support for "
        "this case.");
    return true;
}

bool NewsDisplayConditions::FeatureHolds(const std::string& condition, const std::string& written) {
    // The whole trimmed text must match, so a known name with anything added to it falls through
    // to the log and counts as met.
    if (condition == "feature_tournament")
        return TournamentManager::IsUnlocked();
    if (condition == "feature_leagues")
        return LeaguesManager::Enabled();
    if (condition == "feature_leaguesDoubleCrowns")
        return DoubleCrownsPeriodManager::IsUnlocked();
    if (condition == "feature_missions")
        return Common::MissionsManager::Instance().AreMissionsAvailable();
    if (condition == "feature_xpMultiplier")
        return Common::Slot<NewsFeatures>::Get().XpMultiplierAvailable();
    Common::Log::Error(
        "The feature " + Quoted(written) +
        " is not supported as display condition, please check the remote config or add support "
        "for this case.");
    return true;
}

bool NewsDisplayConditions::LevelHolds(const std::string& condition, const std::string& written) {
    const auto level = ParseInteger(std::string_view(condition).substr(LEVEL_PREFIX.size()));
    if (!level) {
        Common::Log::Error("Unable to parse the level of the following display condition : " + written +
                           ", please check the remote config.");
        return true;
    }
    // The level is a minimum, itself included: "level_12" fails at rank 11 and holds from rank 12.
    return Common::PlayerProgressionManager::Instance().GetPlayerProgressionForXp(-1).Current.Rank >= *level;
}

bool NewsDisplayConditions::RemoteBoolHolds(const std::string& key) {
    try {
        return Common::RemoteConfigManager::GetBool(key);
    } catch (...) {
        // Whatever GetBool throws ends here, so one bad key hides its own news instead of breaking
        // off the caller's pass over the list.
        Common::Log::Error(
            "The boolean " + Quoted(key) +
            " does not exist in the remote configuration, the news is hidden. Action: add the key "
            "to the remote config or fix the display condition.");
        return false;
    }
}

bool NewsDisplayConditions::EventHolds(const std::string& eventId) {
    NewsFeatures& events = Common::Slot<NewsFeatures>::Get();
    // The joined state is asked only when events are enabled and unlocked.
    return events.EventsEnabledAndUnlocked() && events.HasJoinedEvent(eventId);
}

bool NewsDisplayConditions::FirstPlayedHolds(const std::string& condition) {
    // Group 1 takes the operator, which cannot contain digits, spaces or a caret, and group 2 the
    // rest as the date. With " >= " before the date, group 1 is ">="; the spaces are optional
    // because the first digit ends the group.
    static const std::regex operatorAndDate(" *([^0-9^ ]+) *(.*)");
    const std::string rest = condition.substr(FIRST_PLAYED.size());
    std::smatch match;
    // The search is not anchored: when the operator is left out of a hyphenated date, the first
    // hyphen becomes group 1 and is refused below as an operator. No match at all means that only
    // digits, spaces or carets, or nothing, followed the name.
    if (!std::regex_search(rest, match, operatorAndDate)) {
        Common::Log::Error("Fail to parse condition operator and date from " + condition +
                           " input. Check code OR remote settings format");
        return false;
    }
    const std::string op = match[1].str();
    const std::string dateText = match[2].str();
    // The operator is checked first so that a date written without one names the real fault.
    if (!Compare(op, Common::DateTime(), Common::DateTime())) {
        Common::Log::Error("Unsupported operator " + Quoted(op) + " in condition " + Quoted(condition) +
                           ", please check the remote config.");
        return false;
    }
    const auto date = Common::LocalizedDate::TryParse(dateText);
    if (!date) {
        Common::Log::Error("Unable to parse the date from " + dateText +
                           ". Action: check code or remote config");
        return false;
    }
    const auto firstPlayed = FirstPlayedDateTime();
    if (!firstPlayed)
        return false;
    // The dereference relies on the operator check above: op has not changed since, so Compare has
    // a value. The first-played date is the left side, so ">" holds for players who started after
    // the written date.
    return *Compare(op, *firstPlayed, *date);
}

std::optional<Common::DateTime> NewsDisplayConditions::FirstPlayedDateTime() {
    // Only a successful read is kept. After a failure the condition is false, which ends this
    // evaluation, so the next try comes with a later AreValid call.
    if (!lifeCycle_) {
        try {
            lifeCycle_ = Common::CurrentUserLifeCycleManager::GetCurrent();
        } catch (...) {
            Common::Log::Exception(std::current_exception());
            return std::nullopt;
        }
    }
    return lifeCycle_->firstPlayedDateTime;
}

} // namespace Quorvanel::Zolto
