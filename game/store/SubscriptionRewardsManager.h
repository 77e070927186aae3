#pragma once

#include "framework/rewards/GrantRecord.h"
#include "framework/rewards/Reward.h"
#include "framework/timing/DateTime.h"
#include "framework/timing/TimeSpan.h"
#include "game/store/IAPConfig.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The daily rewards of the VIP membership: the coins and extra rolls of the member plan, available
// one day after the last collect (three minutes for a tester in cheat mode).
class SubscriptionRewardsManager {
public:
    static constexpr const char* LAST_COLLECT_KEY = "dailyRewardsLastCollect";
    // The product id of the base plan the player bought last (what decides with a store that keeps no
    // subscription records).
    static constexpr const char* MEMBER_PLAN_KEY = "subscriptionMemberPlanId";

    // With nothing stored, now is stored and returned.
    static Common::DateTime LastCollectDateTime();
    static void SetLastCollectDateTime(const Common::DateTime& value);
    static Common::DateTime NextAvailableDateTime();
    static Common::TimeSpan TimeBeforeNextDailyRewards();
    // Strictly later than the next availability.
    static bool IsDailyRewardsDelayEnded();
    static void MarkDailyRewardsAsCollected();
    // Makes the chest available now (a tester tool): the forced chest can be collected again.
    static void ForceDailyRewardsAvailability();
    // The chests collected, each by the last collect it followed.
    static constexpr Common::GrantKind DAILY_CHEST_GRANTS{"grantedVipDailyChests", 60};
    // The cause of the chest that stands after the last collect.
    static Common::GrantKey DailyChestGrant();

    static void SetMemberPlanId(const std::string& productID);
    // The catalogue entry of the member plan. With a store that keeps subscription records: the VIP
    // group's plan whose paid time runs latest, none when no plan is paid now. Else the plan bought last,
    // none without one still in the catalogue.
    static std::optional<IAPConfig> MemberPlan();
    // A subscription of the VIP membership's group.
    static bool IsVipPlan(const IAPConfig& entry);
    // A date-time of the game's clock as the store's time.
    static std::chrono::system_clock::time_point ToStoreTime(const Common::DateTime& time);
    static bool TryGetDailyRewardsForCurrentSubscription(std::vector<Common::Reward>& dailyRewards);
    // The plan's first avatar or dice skin decides: already unlocked means already granted.
    static bool AreSubscriptionRewardsAlreadyUnlocked();
    static bool AreSubscriptionRewardsAlreadyUnlocked(const IAPConfig& plan);
};

} // namespace Quorvanel::Zolto
