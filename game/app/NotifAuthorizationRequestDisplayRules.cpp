/*
 * Turns the remote rules for permission requests into a record in two steps: ScreenDisplayRules
 * checks the raw JSON in place, then from_json reads it over a default record.
 */
#include "game/app/NotifAuthorizationRequestDisplayRules.h"

#include "framework/configs/BoundedReader.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

Common::UserLifeCycleTarget NotifAuthorizationRequestDisplayRules::DefaultBasicDisplayRules() {
    Common::UserLifeCycleTarget target;
    target.globalEndedGameCount = 2;
    target.globalEndedGameCountInSession = 2;
    return target;
}

void ScreenDisplayRules(nlohmann::json& json, std::string_view source) {
    Common::BoundedReader::Screen(json, source, NotifAuthorizationRequestDisplayRules::MAX_REQUEST_ATTEMPT);
    // Anything but an object passes through here unchanged; from_json is where it is refused.
    if (!json.is_object())
        return;
    const std::string prefix(source);
    // The test comes first because operator[] on a mutable object would add a null member for a
    // missing key.
    if (json.contains("BasicDisplayRules"))
        Common::UserLifeCycleTarget::Screen(json["BasicDisplayRules"], prefix + "/BasicDisplayRules");
    if (json.contains("RetryRulesFromLastDeny"))
        Common::RemindMeLaterRules::Screen(json["RetryRulesFromLastDeny"],
                                           prefix + "/RetryRulesFromLastDeny");
}

void from_json(const nlohmann::json& json, NotifAuthorizationRequestDisplayRules& rules) {
    if (!json.is_object())
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    // A fresh record drops what the caller's object held, so an absent or null member ends at its
    // default.
    rules = NotifAuthorizationRequestDisplayRules{};
    if (const auto it = json.find("MaxRequestAttempt"); it != json.end() && !it->is_null())
        it->get_to(rules.MaxRequestAttempt);
    if (const auto it = json.find("BasicDisplayRules"); it != json.end() && !it->is_null())
        it->get_to(rules.BasicDisplayRules);
    if (const auto it = json.find("RetryRulesFromLastDeny"); it != json.end() && !it->is_null())
        it->get_to(rules.RetryRulesFromLastDeny);
    // An absent list leaves the optional empty, while [] gives a set with no names.
    if (const auto it = json.find("PlacementBlacklist"); it != json.end() && !it->is_null())
        rules.PlacementBlacklist = it->get<std::set<std::string>>();
}

} // namespace Quorvanel::Zolto
