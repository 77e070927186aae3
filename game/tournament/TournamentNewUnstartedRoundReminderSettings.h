#pragma once

#include "framework/rateus/RemindMeLaterRules.h"

#include <cstdint>

namespace Quorvanel::Zolto {

// The reminders of the new-round popup: how far the player's life cycle must move after a showing, and
// how many showings a tournament allows.
struct TournamentNewUnstartedRoundReminderSettings {
    Common::RemindMeLaterRules Rules;
    std::int32_t MaxReminderAmount = 0;

    // One more app launch, three reminders.
    static TournamentNewUnstartedRoundReminderSettings Default() {
        TournamentNewUnstartedRoundReminderSettings settings;
        settings.Rules.additiveAppLaunch = 1;
        settings.MaxReminderAmount = 3;
        return settings;
    }
};

inline void from_json(const nlohmann::json& json, TournamentNewUnstartedRoundReminderSettings& settings) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
    if (const auto rules = json.find("Rules"); rules != json.end() && !rules->is_null())
        settings.Rules = rules->get<Common::RemindMeLaterRules>();
    if (const auto max = json.find("MaxReminderAmount"); max != json.end() && !max->is_null())
        settings.MaxReminderAmount = max->get<std::int32_t>();
}

} // namespace Quorvanel::Zolto
