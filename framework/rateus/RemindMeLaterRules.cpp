/*
 * Turns the remote increments of a postponement into a life-cycle target and converts them to and
 * from JSON. For outside data the order is Screen, then from_json, then ToTarget.
 */
#include "framework/rateus/RemindMeLaterRules.h"

#include "framework/configs/BoundedReader.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

// Fills only the lasting counters; RateUs::CurrentTarget sets the per-session ones itself. Absent
// per-type increments become an empty map.
UserLifeCycleTarget RemindMeLaterRules::ToTarget() const {
    UserLifeCycleTarget target;
    target.appLaunchCount = additiveAppLaunch;
    target.playedDayCount = additiveDay;
    target.globalEndedGameCount = additiveGlobalEndedGame;
    target.gameTypesToEndedGameCounts = additiveEndedGames.value_or(GameTypeCounts{});
    return target;
}

// Changes the object in place. It must come before from_json, which checks no ranges.
void RemindMeLaterRules::Screen(nlohmann::json& object, std::string_view source) {
    BoundedReader::Screen(object, source, ADDITIVE_APP_LAUNCH, ADDITIVE_DAY, ADDITIVE_GLOBAL_ENDED_GAME);
    BoundedReader::ScreenMemberEntries(object, ADDITIVE_ENDED_GAMES, source);
}

void to_json(nlohmann::json& json, const RemindMeLaterRules& rules) {
    // An absent map is written as null, which from_json reads back as absent because null is not
    // an object.
    json = {{"additiveAppLaunch", rules.additiveAppLaunch},
            {"additiveDay", rules.additiveDay},
            {"additiveGlobalEndedGame", rules.additiveGlobalEndedGame},
            {"additiveEndedGames",
             rules.additiveEndedGames ? nlohmann::json(*rules.additiveEndedGames) : nlohmann::json(nullptr)}};
}

void from_json(const nlohmann::json& json, RemindMeLaterRules& rules) {
    rules = RemindMeLaterRules{};
    rules.additiveAppLaunch = json.value("additiveAppLaunch", 0);
    rules.additiveDay = json.value("additiveDay", 0);
    rules.additiveGlobalEndedGame = json.value("additiveGlobalEndedGame", 0);
    if (auto it = json.find("additiveEndedGames"); it != json.end() && it->is_object()) {
        GameTypeCounts counts;
        // get throws on a count that is not a number.
        for (const auto& [type, count] : it->items())
            counts[type] = count.get<int>();
        rules.additiveEndedGames = std::move(counts);
    }
}

} // namespace Quorvanel::Common
