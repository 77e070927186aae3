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
    Jump(Common::TimeSpan::FromDays(1));
    EXPECT_FALSE(Rules::IsDailyRewardsDelayEnded());
    Jump(Common::TimeSpan::FromMilliseconds(1));
    EXPECT_TRUE(Rules::IsDailyRewardsDelayEnded());
    Rules::MarkDailyRewardsAsCollected();
    EXPECT_FALSE(Rules::IsDailyRewardsDelayEnded());
    Rules::ForceDailyRewardsAvailability();
    EXPECT_TRUE(Rules::IsDailyRewardsDelayEnded());
}

TEST_F(SubscriptionRewardsManagerTest, ATesterInCheatModeWaitsThreeMinutes) {
    Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, true);
    Common::QA::SetIsVersionChecked(true);
    RunToCompletion(Common::QA::Initialize());
    Rules::MarkDailyRewardsAsCollected();
    Jump(Common::TimeSpan::FromMinutes(4));
    EXPECT_FALSE(Rules::IsDailyRewardsDelayEnded()); // cheat mode off: one day
    Common::CheatButton::SetCheatIsActive(true);
    EXPECT_TRUE(Rules::IsDailyRewardsDelayEnded());
}

TEST_F(SubscriptionRewardsManagerTest, TheDailyRewardsAreThePlansCoinsAndExtraRolls) {
    std::vector<Common::Reward> daily;
    EXPECT_FALSE(Rules::TryGetDailyRewardsForCurrentSubscription(daily));

    UsePlan(R"(["300_COIN","3_EXTRA_ROLL","avatar_fox_AVATAR"])");
    ASSERT_TRUE(Rules::TryGetDailyRewardsForCurrentSubscription(daily));
    EXPECT_EQ(daily, (std::vector<Common::Reward>{{"COIN", 300}, {"EXTRA_ROLL", 3}}));
    EXPECT_FALSE(Rules::AreSubscriptionRewardsAlreadyUnlocked());
    Common::UnlockablesManager::Unlock("avatar_fox", "test");
    EXPECT_TRUE(Rules::AreSubscriptionRewardsAlreadyUnlocked());

    UsePlan(R"(["avatar_fox_AVATAR"])");
    EXPECT_FALSE(Rules::TryGetDailyRewardsForCurrentSubscription(daily));
    EXPECT_TRUE(Logged(Engine::LogLevel::Error,
                       "We didn't find any extra roll or coin rewards in the subscription noads_weekly"));
}

} // namespace
} // namespace Quorvanel::Zolto
