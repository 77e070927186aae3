#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "framework/timing/DateTime.h"

namespace Quorvanel::Common {

// Today's play: when the first launch of the day happened, the games and the minutes played today.
struct UserPlayedDayData {
    DateTime firstSessionDateTimeToday;
    int nGameToday = 0;
    float playTimeInMinutesToday = 0;

    bool operator==(const UserPlayedDayData&) const = default;
};

template <class BasicJson>
void to_json(BasicJson& json, const UserPlayedDayData& value) {
    json = BasicJson::object();
    json["firstSessionDateTimeToday"] = value.firstSessionDateTimeToday;
    json["nGameToday"] = value.nGameToday;
    json["playTimeInMinutesToday"] = value.playTimeInMinutesToday;
}

// A missing member leaves its field at its default.
template <class BasicJson>
void from_json(const BasicJson& json, UserPlayedDayData& value) {
    if (auto it = json.find("firstSessionDateTimeToday"); it != json.end()) it->get_to(value.firstSessionDateTimeToday);
    if (auto it = json.find("nGameToday"); it != json.end()) it->get_to(value.nGameToday);
    if (auto it = json.find("playTimeInMinutesToday"); it != json.end()) it->get_to(value.playTimeInMinutesToday);
}

} // namespace Quorvanel::Common
