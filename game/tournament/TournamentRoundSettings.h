#pragma once

#include "framework/configs/Bound.h"
#include "framework/timing/Range.h"
#include "framework/timing/TimeSpanRange.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The settings of one round type; every round keeps the copy taken when it was created.
struct TournamentRoundSettings {
    // A round's saved state holds a score per game: a hundred games at most keeps it small.
    static constexpr Common::Bound<std::int32_t> GAME_AMOUNT{"GameAmount", 5, 1, 100};
    // The ends of the bot's score range; the totals of a hundred games stay far below them.
    static constexpr Common::Bound<float> BOT_SCORE_START{"BotScoreRange", 400, 0, 1'000'000};
    static constexpr Common::Bound<float> BOT_SCORE_END{"BotScoreRange", 1000, 0, 1'000'000};
    // Either end of one planned game's fraction of the match duration.
    static constexpr Common::Bound<float> BOT_RATIO{"BotRatioPlayTimes", 0, 0, 1};
    // The ends of the delay range.
    static constexpr Common::Bound<Common::TimeSpan> DELAY_ON_APP_QUIT_START{
        "DelayOverridingBotPlayTimeOnAppQuit/Start", Common::TimeSpan(0, 2, 0), Common::TimeSpan::Zero(),
        Common::TimeSpan(30, 0, 0, 0)};
    static constexpr Common::Bound<Common::TimeSpan> DELAY_ON_APP_QUIT_END{
        "DelayOverridingBotPlayTimeOnAppQuit/End", Common::TimeSpan(0, 20, 0), Common::TimeSpan::Zero(),
        Common::TimeSpan(30, 0, 0, 0)};

    // Reward ids of counted rewards ("300_COIN"); absent means no reward.
    std::optional<std::vector<std::string>> Rewards;
    // A knock-out bot's total over the round, or the qualification's target; drawn with both bounds included.
    Common::Range BotScoreRange;
    std::int32_t GameAmount = 0;
    // Read and validated only.
    Common::TimeSpanRange DelayOverridingBotPlayTimeOnAppQuit;
    // One fraction range of the match duration per planned bot game; absent reads as none.
    std::optional<std::vector<Common::Range>> BotRatioPlayTimes;

    bool operator==(const TournamentRoundSettings&) const = default;
};

namespace TournamentJson {

// A TimeSpanRange as the object {"Start", "End"} of duration texts; the text form "a - b" is read too.
template <class Json>
Json TimeSpanRangeObject(const Common::TimeSpanRange& range) {
    Json json = Json::object();
    json["Start"] = range.Start;
    json["End"] = range.End;
    return json;
}

template <class Json>
Common::TimeSpanRange ReadTimeSpanRangeObject(const Json& json) {
    if (json.is_string())
        return json.template get<Common::TimeSpanRange>();
    Common::TimeSpanRange range;
    if (const auto start = json.find("Start"); start != json.end() && !start->is_null())
        range.Start = start->template get<Common::TimeSpan>();
    if (const auto end = json.find("End"); end != json.end() && !end->is_null())
        range.End = end->template get<Common::TimeSpan>();
    return range;
}

// A member that is absent or null leaves the value as it was.
template <class Json, class T>
void ReadIfPresent(const Json& json, const char* key, T& value) {
    if (const auto found = json.find(key); found != json.end() && !found->is_null())
        found->get_to(value);
}

template <class Json, class T>
void ReadOptional(const Json& json, const char* key, std::optional<T>& value) {
    const auto found = json.find(key);
    if (found == json.end())
        return;
    if (found->is_null()) {
        value.reset();
        return;
    }
    value = found->template get<T>();
}

template <class Json, class T>
Json OptionalValue(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

} // namespace TournamentJson

template <class Json>
void to_json(Json& json, const TournamentRoundSettings& settings) {
    json = Json::object();
    json["Rewards"] = TournamentJson::OptionalValue<Json>(settings.Rewards);
    json["BotScoreRange"] = settings.BotScoreRange;
    json["GameAmount"] = settings.GameAmount;
    json["DelayOverridingBotPlayTimeOnAppQuit"] =
        TournamentJson::TimeSpanRangeObject<Json>(settings.DelayOverridingBotPlayTimeOnAppQuit);
    json["BotRatioPlayTimes"] = TournamentJson::OptionalValue<Json>(settings.BotRatioPlayTimes);
}

template <class Json>
void from_json(const Json& json, TournamentRoundSettings& settings) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
    TournamentJson::ReadOptional(json, "Rewards", settings.Rewards);
    TournamentJson::ReadIfPresent(json, "BotScoreRange", settings.BotScoreRange);
    TournamentJson::ReadIfPresent(json, "GameAmount", settings.GameAmount);
    if (const auto delay = json.find("DelayOverridingBotPlayTimeOnAppQuit");
        delay != json.end() && !delay->is_null()) {
        settings.DelayOverridingBotPlayTimeOnAppQuit = TournamentJson::ReadTimeSpanRangeObject(*delay);
    }
    TournamentJson::ReadOptional(json, "BotRatioPlayTimes", settings.BotRatioPlayTimes);
}

} // namespace Quorvanel::Zolto
