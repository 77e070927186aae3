#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"

namespace Quorvanel::Zolto {

// The day's extra rolls of the shop's free pack: one free roll, then a few earned by rewarded ads.
// A new day's record is {now, true, FREE_DICE_WITH_ADS_AMOUNT}.
struct DailyShopExtraRolls {
    static constexpr int FREE_DICE_WITH_ADS_AMOUNT = 2;
    static constexpr int TOTAL_AMOUNT = FREE_DICE_WITH_ADS_AMOUNT + 1;

    Common::DateTime lastResetTime;
    bool isFreeAvailable = true;
    int remainingAds = FREE_DICE_WITH_ADS_AMOUNT;

    // The rolls of the day already taken (0 at the start of a day, TOTAL_AMOUNT when all are taken).
    int TakenCount() const { return TOTAL_AMOUNT - (isFreeAvailable ? 1 : 0) - remainingAds; }
    bool HasUseLeft() const { return isFreeAvailable || remainingAds > 0; }

    bool operator==(const DailyShopExtraRolls&) const = default;
};

QUORVANEL_SERIALIZE_RECORD(DailyShopExtraRolls, lastResetTime, isFreeAvailable, remainingAds)

} // namespace Quorvanel::Zolto
