/*
 * Checks the rules behind the daily rewards without any UI: how long a member waits after a
 * collect, which rewards a plan pays each day and which plan counts when several were bought. The
 * wait rests on a date kept in the saves, the rewards on the shop's configuration and the plan on
 * the store's subscription records. The functions under test are static and are asked directly
 * after each jump of the clock, so no frame has to run in between.
 */
#include "game/store/SubscriptionRewardsManager.h"

#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "game/store/IAPLoader.h"
#include "tests/game/store/ShopTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

using Rules = SubscriptionRewardsManager;

class SubscriptionRewardsManagerTest : public Testing::ShopTestFixture {
protected:
    // Registers a weekly plan with the given JSON array as its rewards, then makes it the member's
    // plan. The order matters: the id set last refers to a product the loader already knows.
    static void UsePlan(const std::string& rewardsJson) {
        IAPLoader::Instance().ParseConfigThenRegisterKey(Common::ConfigWithDownloadableContent{
            "shop", "https://cdn.example/s.json",
            R"([{"Id":"noads_weekly","ProductType":2,"Rewards":)" + rewardsJson + "}]"});
        Rules::SetMemberPlanId("noads_weekly");
    }
};

TEST_F(SubscriptionRewardsManagerTest, TheDailyRewardsComeStrictlyAfterOneDay) {
    Common::DateTime stored;
    EXPECT_FALSE(Common::SaveManager::TryGetObject(Rules::LAST_COLLECT_KEY, stored));
    EXPECT_EQ(Rules::LastCollectDateTime(), Now()); // the first read stores now
    ASSERT_TRUE(Common::SaveManager::TryGetObject(Rules::LAST_COLLECT_KEY, stored));
    EXPECT_EQ(stored, Now());
    // Nothing was collected yet, so the day counts from that first read. At exactly 24 h the wait
    // is not over; one millisecond more ends it.
    Jump(Common::TimeSpan::FromDays(1));
    EXPECT_FALSE(Rules::IsDailyRewardsDelayEnded());
    Jump(Common::TimeSpan::FromMilliseconds(1));
    EXPECT_TRUE(Rules::IsDailyRewardsDelayEnded());
    Rules::MarkDailyRewardsAsCollected();
    EXPECT_FALSE(Rules::IsDailyRewardsDelayEnded());
    // Ends the wait without moving the clock, right after a collect had started it again.
    Rules::ForceDailyRewardsAvailability();
    EXPECT_TRUE(Rules::IsDailyRewardsDelayEnded());
}

TEST_F(SubscriptionRewardsManagerTest, ATesterInCheatModeWaitsThreeMinutes) {
    // The tester flag and the version check are in place before QA::Initialize runs.
    Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, true);
    Common::QA::SetIsVersionChecked(true);
    RunToCompletion(Common::QA::Initialize());
    Rules::MarkDailyRewardsAsCollected();
    // Four minutes lie between the two waits, three minutes and one day, so the same elapsed time
    // gives both answers.
    Jump(Common::TimeSpan::FromMinutes(4));
    EXPECT_FALSE(Rules::IsDailyRewardsDelayEnded()); // cheat mode off: one day
    // The new wait applies to a collect made before the switch, because the mode is looked at when
    // the question is asked and not when the rewards are collected.
    Common::CheatButton::SetCheatIsActive(true);
    EXPECT_TRUE(Rules::IsDailyRewardsDelayEnded());
}

TEST_F(SubscriptionRewardsManagerTest, TheDailyRewardsAreThePlansCoinsAndExtraRolls) {
    std::vector<Common::Reward> daily;
    // No plan is set yet, so there is nothing to pay.
    EXPECT_FALSE(Rules::TryGetDailyRewardsForCurrentSubscription(daily));

    UsePlan(R"(["300_COIN","3_EXTRA_ROLL","avatar_fox_AVATAR"])");
    ASSERT_TRUE(Rules::TryGetDailyRewardsForCurrentSubscription(daily));
    EXPECT_EQ(daily, (std::vector<Common::Reward>{{"COIN", 300}, {"EXTRA_ROLL", 3}}));
    // Only the avatar decides this: coins and rolls are paid again each day and cannot be
    // unlocked. The unlockable's id is the reward's text without its type, so "avatar_fox_AVATAR"
    // becomes "avatar_fox".
    EXPECT_FALSE(Rules::AreSubscriptionRewardsAlreadyUnlocked());
    Common::UnlockablesManager::Unlock("avatar_fox", "test");
    EXPECT_TRUE(Rules::AreSubscriptionRewardsAlreadyUnlocked());

    // A plan without coins or rolls counts as a faulty configuration: the call returns false and
    // logs an error with the plan's id.
    UsePlan(R"(["avatar_fox_AVATAR"])");
    EXPECT_FALSE(Rules::TryGetDailyRewardsForCurrentSubscription(daily));
    EXPECT_TRUE(Logged(Engine::LogLevel::Error,
                       "We didn't find any extra roll or coin rewards in the subscription noads_weekly"));
}

TEST_F(SubscriptionRewardsManagerTest, TheMemberPlanIsTheVipPlanPaidLatestWhicheverWasBoughtLast) {
    // Two entries must never be chosen: the coin pack, whose id contains a plan's id, and
    // other_annual, which has the same product type as the VIP plans.
    IAPLoader::Instance().ParseConfigThenRegisterKey(
        Common::ConfigWithDownloadableContent{"shop", "https://cdn.example/s.json", R"([
          {"Id":"noads_monthly","ProductType":2,"Rewards":["500_COIN"]},
          {"Id":"noads_weekly","ProductType":2,"Rewards":["300_COIN"]},
          {"Id":"coinpack_noads_weekly","ProductType":0,"Rewards":["9_COIN"]},
          {"Id":"other_annual","ProductType":2,"Rewards":["7_COIN"]}])"});
    testStore->keepsSubscriptionRecords = true;
    const auto day = [this](int n) { return Rules::ToStoreTime(Base()) + std::chrono::days(n); };
    // Writes the store's record and sets the member plan id, as a purchase does. The id therefore
    // names the plan bought last, which need not be the one that counts.
    const auto buy = [&](const std::string& id, int onDay, int days) {
        testStore->subscriptions[id] = {day(onDay), std::chrono::days(days), day(onDay + days)};
        Rules::SetMemberPlanId(id);
    };
    // The monthly plan is paid until day 30 and the weekly one until day 8. On day 5 both run and
    // the later end wins; on day 10 only the monthly plan is left.
    buy("noads_monthly", 0, 30);
    buy("noads_weekly", 1, 7);
    buy("other_annual", 2, 365); // not a VIP plan
    std::vector<Common::Reward> daily;
    for (const int onDay : {1, 5, 10, 29}) {
        // Jump is relative, so the time already passed is taken off: going from day 1 to day 5
        // jumps four days.
        Jump(Common::TimeSpan::FromDays(onDay) - (Now() - Base()));
        ASSERT_TRUE(Rules::MemberPlan().has_value()) << "day " << onDay;
        EXPECT_EQ(Rules::MemberPlan()->Id, "noads_monthly") << "day " << onDay;
        ASSERT_TRUE(Rules::TryGetDailyRewardsForCurrentSubscription(daily));
        EXPECT_EQ(daily, (std::vector<Common::Reward>{{"COIN", 500}}));
    }
    // 29 + 7 is day 36, later than day 30, so the weekly plan takes over while both are still
    // paid.
    buy("noads_weekly", 29, 7); // a renewal that now runs past the monthly plan
    EXPECT_EQ(Rules::MemberPlan()->Id, "noads_weekly");
    // Day 29 plus 40 is day 69, past both VIP plans. other_annual is paid until day 367 and still
    // does not count.
    Jump(Common::TimeSpan::FromDays(40));
    EXPECT_FALSE(Rules::MemberPlan().has_value()) << "every plan lapsed";
}

} // namespace
} // namespace Quorvanel::Zolto
