#pragma once

#include "framework/configs/Bound.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One shared goal of an event: the points all participants together must reach, its reward, and
// how often and at what price in event points the reward can be bought in the event shop.
struct EventStageConfig {
    // A stage outside these bounds is left out of its event.
    static constexpr Common::Bound<int> POINTS_TO_REACH{"PointsToReach", 0, 0, 2'147'483'647};
    static constexpr Common::Bound<int> BUYABLE_OCCURENCES{"NBuyableOccurenceInShop", 0, 0, 1000};
    static constexpr Common::Bound<int> PRICE{"PriceInEventShop", 0, 0, 1'000'000'000};

    int PointsToReach = 0;
    std::string RewardId;
    int NBuyableOccurenceInShop = 0;
    int PriceInEventShop = 0;

    friend bool operator==(const EventStageConfig&, const EventStageConfig&) = default;
    QUORVANEL_SERIALIZE_FIELDS(EventStageConfig, PointsToReach, RewardId, NBuyableOccurenceInShop,
                               PriceInEventShop)
};

// A yearly event: each edition starts at midnight UTC on the same day and month and lasts
// DurationInDays days. An edition's id is Id, an underscore and the UTC year of its first day.
struct EventConfig {
    // An event outside these bounds is refused when the list is read. An edition recurs every year, so it
    // lasts a year at most.
    static constexpr Common::Bound<int> DURATION_IN_DAYS{"DurationInDays", 0, 0, 365};
    static constexpr Common::Bound<int> ENTRY_FEE{"EntryFeeInCoins", 0, -1'000'000'000, 1'000'000'000};

    std::string Id;
    std::string DayToStart; // "day-month", leading zeros allowed
    int DurationInDays = 0;
    int EntryFeeInCoins = 0; // 0 or less: free
    std::vector<EventStageConfig> Stages;
    std::string CommonProgression_DarkColor;
    std::string CommonProgression_TopColor;
    std::string CommonProgression_BottomColor;
    std::string PlayerMissions_DarkColor;
    std::string PlayerMissions_TopColor;
    std::string PlayerMissions_BottomColor;

    // The day and month of DayToStart when they name a day of every year (29-2 does not).
    struct DayAndMonth {
        int day = 0;
        int month = 0;
    };
    std::optional<DayAndMonth> StartDayAndMonth() const;
    // The config the calendar can use: a readable start day and a duration within DURATION_IN_DAYS.
    bool IsValid() const;

    // The edition running at nowUtc, else the next one; midnight UTC. Requires IsValid().
    Common::DateTime CurrentOrNextStartDate(Common::DateTime nowUtc) const;
    Common::DateTime CurrentOrNextEndDate(Common::DateTime nowUtc) const;
    // "{Id}_{year of the start}" of the edition CurrentOrNextStartDate names.
    std::string EditionId(Common::DateTime nowUtc) const;

    QUORVANEL_SERIALIZE_FIELDS(EventConfig, Id, DayToStart, DurationInDays, EntryFeeInCoins, Stages,
                               CommonProgression_DarkColor, CommonProgression_TopColor,
                               CommonProgression_BottomColor, PlayerMissions_DarkColor,
                               PlayerMissions_TopColor, PlayerMissions_BottomColor)
};

} // namespace Quorvanel::Zolto
