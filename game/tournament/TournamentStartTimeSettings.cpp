/*
 * Supplies the default start schedule and converts start settings to and from JSON. Reading
 * changes only the fields present in the JSON, so the caller's object provides the rest.
 */
#include "game/tournament/TournamentStartTimeSettings.h"

#include "framework/configs/BoundedReader.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

std::string ToString(TournamentStartTimeStrategy strategy) {
    switch (strategy) {
        case TournamentStartTimeStrategy::FixedDayTimes:
            return "FixedDayTimes";
        case TournamentStartTimeStrategy::DelayFromLastEnd:
            return "DelayFromLastEnd";
    }
    return std::to_string(static_cast<std::int32_t>(strategy));
}

// The delay of 6 hours is the active mode, yet the day times are filled as well, with 7:00 on each
// of the seven days, so switching the mode on this object finds a non-empty list.
TournamentStartTimeSettings TournamentStartTimeSettings::Default() {
    using Common::DayOfWeek;
    TournamentStartTimeSettings settings;
    settings.Mode = TournamentStartTimeStrategy::DelayFromLastEnd;
    settings.FixedDayTimes.emplace();
    for (const auto day : {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
                           DayOfWeek::Friday, DayOfWeek::Saturday, DayOfWeek::Sunday}) {
        settings.FixedDayTimes->emplace_back(day, Common::TimeSpot(7, 0, 0, 0));
    }
    settings.DelayFromLastEnd = Common::TimeSpan(6, 0, 0);
    return settings;
}

void from_json(const nlohmann::json& json, TournamentStartTimeSettings& settings) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
    // An absent or null mode keeps the current one. A name must match exactly, or the read throws.
    if (const auto mode = json.find("Mode"); mode != json.end() && !mode->is_null()) {
        if (mode->is_string()) {
            const auto name = mode->get<std::string>();
            if (name == "FixedDayTimes")
                settings.Mode = TournamentStartTimeStrategy::FixedDayTimes;
            else if (name == "DelayFromLastEnd")
                settings.Mode = TournamentStartTimeStrategy::DelayFromLastEnd;
            else
                throw nlohmann::json::other_error::create(501, "Mode: unknown strategy " + name, &json);
        } else {
            // Numbers pass through the bound before the cast to the enumeration.
            settings.Mode = static_cast<TournamentStartTimeStrategy>(Common::BoundedReader::Value(
                *mode, TournamentStartTimeSettings::MODE, "tournamentStartTimeConfig"));
        }
    }
    // Unlike the other two fields, null has a meaning here: it clears the list, whereas an absent
    // key keeps it.
    if (const auto days = json.find("FixedDayTimes"); days != json.end()) {
        settings.FixedDayTimes =
            days->is_null() ? std::nullopt : std::optional(days->get<std::vector<Common::DayTime>>());
    }
    if (const auto delay = json.find("DelayFromLastEnd"); delay != json.end() && !delay->is_null()) {
        settings.DelayFromLastEnd = Common::BoundedReader::Within(
            delay->get<Common::TimeSpan>(), TournamentStartTimeSettings::DELAY_FROM_LAST_END,
            "tournamentStartTimeConfig");
    }
}

void to_json(nlohmann::json& json, const TournamentStartTimeSettings& settings) {
    json = nlohmann::json::object();
    // Written as a number, which the reader accepts through its bounded branch.
    json["Mode"] = static_cast<std::int32_t>(settings.Mode);
    // An absent list is written as null, so reading it back makes it absent again.
    json["FixedDayTimes"] =
        settings.FixedDayTimes ? nlohmann::json(*settings.FixedDayTimes) : nlohmann::json(nullptr);
    json["DelayFromLastEnd"] = settings.DelayFromLastEnd;
}

} // namespace Quorvanel::Zolto
