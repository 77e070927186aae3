/*
 * Works out when the daily chest is due and what it holds, from the saved time of the last
 * collect, the shop catalogue and the store's subscription records or the saved plan id. The due
 * time is computed on each call and not stored, so writing the last collect time moves the
 * countdown, the readiness check and the grant key together. That makes order matter: a caller
 * that needs the key of the chest being collected must take it before marking the collect.
 */
#include "game/store/SubscriptionRewardsManager.h"

#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/store/IAPLoader.h"
#include "platform/store/Store.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

Common::DateTime Now() { return Common::DateTimeNowProvider::GetNow()(); }

} // namespace

Common::DateTime SubscriptionRewardsManager::LastCollectDateTime() {
    Common::DateTime stored;
    if (Common::SaveManager::TryGetObject(LAST_COLLECT_KEY, stored))
        return stored;
    // Storing the time is what lets the first wait end: if each read merely returned now, the due
    // time would stay a day ahead. A first read on Monday at 10:00 makes the chest due after
    // Tuesday 10:00.
    const Common::DateTime now = Now();
    SetLastCollectDateTime(now);
    return now;
}

void SubscriptionRewardsManager::SetLastCollectDateTime(const Common::DateTime& value) {
    Common::SaveManager::SetObject(LAST_COLLECT_KEY, value);
}

Common::DateTime SubscriptionRewardsManager::NextAvailableDateTime() {
    // Checked on every call, so switching the cheat also changes a wait already running: after a
    // collect at 10:00 the due time is 10:03 with it and 10:00 the next day without it.
    const bool testerCheat = Common::QA::IsTester() && Common::CheatButton::CheatIsActive();
    return LastCollectDateTime() +
           (testerCheat ? Common::TimeSpan::FromMinutes(3) : Common::TimeSpan::FromDays(1));
}

// Negative once the due time has passed. At exactly zero the chest still waits, because
// IsDailyRewardsDelayEnded compares strictly.
Common::TimeSpan SubscriptionRewardsManager::TimeBeforeNextDailyRewards() {
    return NextAvailableDateTime() - Now();
}

bool SubscriptionRewardsManager::IsDailyRewardsDelayEnded() { return Now() > NextAvailableDateTime(); }

void SubscriptionRewardsManager::MarkDailyRewardsAsCollected() { SetLastCollectDateTime(Now()); }

void SubscriptionRewardsManager::ForceDailyRewardsAvailability() {
    SetLastCollectDateTime(Common::DateTime::MinValue());
    // Must follow the line above, since the key is built from the stored time. Every forced chest
    // has the same minimum time and so the same key; its old record has to go before it can be
    // granted again.
    Common::GrantRecord::Forget(DailyChestGrant());
}

// The key stays the same until the last collect time changes, so repeated attempts at one chest
// share it. With nothing stored, asking for the key also starts the wait.
Common::GrantKey SubscriptionRewardsManager::DailyChestGrant() {
    return {DAILY_CHEST_GRANTS, std::to_string(LastCollectDateTime().Ticks())};
}

void SubscriptionRewardsManager::SetMemberPlanId(const std::string& productID) {
    Common::SaveManager::SetString(MEMBER_PLAN_KEY, productID);
}

std::optional<IAPConfig> SubscriptionRewardsManager::MemberPlan() {
    const auto& catalogue = IAPLoader::Instance().ShopConfig();
    const Platform::IStore& store = Platform::IStore::Current();
    if (store.KeepsSubscriptionRecords()) {
        // Every plan bought pays its own time: the member plan is the one whose paid time runs latest,
        // whichever was bought last.
        const auto now = ToStoreTime(Now());
        std::optional<IAPConfig> latest;
        std::chrono::system_clock::time_point latestEnd;
        for (const auto& entry : catalogue) {
            if (!IsVipPlan(entry))
                continue;
            const auto record = store.FindSubscription(entry.Id);
            // With paid time to 10 March on one plan and to 5 March on another, the first wins
            // even if bought earlier. On equal ends the earlier catalogue entry stays. latestEnd
            // is compared only once latest is set.
            if (record && record->IsActiveAt(now) && (!latest || record->expiryTime > latestEnd)) {
                latest = entry;
                latestEnd = record->expiryTime;
            }
        }
        // Empty when no plan is active; the saved plan id is not consulted for such a store.
        return latest;
    }
    // A store without records tells only which plan was bought last.
    const std::string id = Common::SaveManager::GetString(MEMBER_PLAN_KEY);
    if (id.empty())
        return std::nullopt;
    const IAPConfig* found = IAPLoader::Instance().FindProductConfig(id);
    if (found == nullptr)
        return std::nullopt;
    return *found;
}

bool SubscriptionRewardsManager::IsVipPlan(const IAPConfig& entry) {
    return entry.ProductType == Platform::StoreProductType::Subscription &&
           entry.Id.find(IAPLoader::VIP_ADFREE_MEMBERSHIP_SUBSCRIPTION_GROUP_ID) != std::string::npos;
}

std::chrono::system_clock::time_point SubscriptionRewardsManager::ToStoreTime(const Common::DateTime& time) {
    constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The epoch is in UTC, so a local time must be converted first or the result would be off by
    // the zone offset. A tick is 100 ns: 10,000,000 ticks past the epoch become one second.
    const Ticks sinceEpoch(time.ToUniversalTime().Ticks() - UNIX_EPOCH_TICKS);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

bool SubscriptionRewardsManager::TryGetDailyRewardsForCurrentSubscription(
    std::vector<Common::Reward>& dailyRewards) {
    // Cleared before anything can fail, so a false result always leaves the list empty, whatever
    // the caller passed in.
    dailyRewards.clear();
    const auto plan = MemberPlan();
    if (!plan)
        return false;
    for (auto& reward : Common::RewardsManager::Instance().ParseRewards(plan->Rewards)) {
        if (reward.type == "COIN" || reward.type == "EXTRA_ROLL")
            dailyRewards.push_back(std::move(reward));
    }
    if (!dailyRewards.empty())
        return true;
    Common::Log::Error("We didn't find any extra roll or coin rewards in the subscription " + plan->Id +
                       " rewards. We can't get the daily rewards.");
    return false;
}

bool SubscriptionRewardsManager::AreSubscriptionRewardsAlreadyUnlocked() {
    const auto plan = MemberPlan();
    return plan && AreSubscriptionRewardsAlreadyUnlocked(*plan);
}

bool SubscriptionRewardsManager::AreSubscriptionRewardsAlreadyUnlocked(const IAPConfig& plan) {
    for (const auto& reward : Common::RewardsManager::Instance().ParseRewards(plan.Rewards)) {
        // The first match ends the search: for a coin, an avatar and a dice skin in that order,
        // the avatar's state is the answer. A plan with neither counts as not unlocked.
        if (reward.type == "DICE_SKIN" || reward.type == "AVATAR")
            return Common::UnlockablesManager::IsUnlocked(reward.name);
    }
    return false;
}

} // namespace Quorvanel::Zolto
