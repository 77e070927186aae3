#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/app/FlashOfferPopups.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One flash offer of the downloadable config: the pack kind it sells (matched by substring against
// the catalogue's ids), the conditions of the day that unlock it ("2_AfterXGames_Day",
// "15_MinutesPlayed_Day"; absent means none), its cooldowns in hours and where it may open.
[[noreturn]] void ThrowUnknownGameFlowLocation(int number);

struct FlashOfferConfig {
    std::string Id;
    std::optional<std::vector<std::string>> UnlockConditions;
    float FirstOpeningCooldownInHours = 0;
    float ReOpeningCooldownInHours = 0;
    std::vector<GameFlowLocation> GameFlowLocations;

    bool operator==(const FlashOfferConfig&) const = default;
};

// A location is its number; an unknown number rejects the config, so the one parsed before stays.
template <class BasicJson>
void to_json(BasicJson& json, const GameFlowLocation& location) {
    json = static_cast<int>(location);
}
template <class BasicJson>
void from_json(const BasicJson& json, GameFlowLocation& location) {
    const int number = json.template get<int>();
    if (number < 0 || number > static_cast<int>(GameFlowLocation::AfterInterstitialAds))
        ThrowUnknownGameFlowLocation(number);
    location = static_cast<GameFlowLocation>(number);
}

QUORVANEL_SERIALIZE_RECORD(FlashOfferConfig, Id, UnlockConditions, FirstOpeningCooldownInHours,
                           ReOpeningCooldownInHours, GameFlowLocations)

const char* ToString(GameFlowLocation location);

} // namespace Quorvanel::Zolto
