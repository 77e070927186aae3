/*
 * Checks how the shop catalogue is parsed and which of its packs and subscription plans are
 * offered. Each test feeds JSON text to the loader singleton, then queries it by product id, pack
 * prefix or subscription group. What the store lists is simulated with two callbacks, so no store
 * has to run. Player level and the remove-ads flag come from the shared fixture and managers, and
 * are changed between queries to see the answer change.
 */
#include "game/store/IAPLoader.h"

#include "framework/ads/AdsManager.h"
#include "tests/game/store/ShopTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {
namespace {

using Duration = IAPLoader::SubscriptionBasePlanDurationType;

// The type defaults to 0, a one-time product in these tests; 2 marks a subscription.
nlohmann::json Entry(const std::string& id, std::vector<std::string> rewards, int type = 0) {
    return {{"Id", id}, {"ProductType", type}, {"Rewards", rewards}};
}

class IAPLoaderTest : public Testing::ShopTestFixture {
protected:
    static void UseShop(const nlohmann::json& entries) {
        IAPLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"shop", "https://cdn.example/s.json", entries.dump()});
    }
    // The store lists every entry but the ids given.
    void UseStore(bool initialized, std::vector<std::string> unlisted = {}) {
        // The first callback tells whether the store is ready, the second whether it lists an id.
        // Both capture by value because the loader calls them after this method has returned.
        IAPLoader::Instance().SetStoreView({[initialized] { return initialized; },
                                            [unlisted](const std::string& id) {
                                                return std::find(unlisted.begin(), unlisted.end(), id) ==
                                                       unlisted.end();
                                            }});
    }
};

TEST_F(IAPLoaderTest, ParsingKeepsTheEntryButDropsCosmeticsThatCannotBeShown) {
    // Of the three cosmetics only the missing one is dropped. The gold skin is recognised in spite
    // of the spaces around it, and is kept with them.
    UseShop(nlohmann::json::array({Entry(
        "coinpack_1", {"100_COIN", "missing_DICE_SKIN", "avatar_fox_AVATAR", " diceSkin_gold_DICE_SKIN "})}));
    ASSERT_EQ(IAPLoader::Instance().ShopConfig().size(), 1u);
    EXPECT_EQ(IAPLoader::Instance().GetRewardsForProductId("coinpack_1"),
              (std::vector<std::string>{"100_COIN", "avatar_fox_AVATAR", " diceSkin_gold_DICE_SKIN "}));
    EXPECT_TRUE(Logged(
        Engine::LogLevel::Exception,
        "Remove reward missing_DICE_SKIN from the pack coinpack_1. Because we aren't able to load it"));
    // Rewards are looked up by the full id; a prefix such as "coinpack" is enough for
    // HasAvailablePackConfig but not here.
    EXPECT_THROW(IAPLoader::Instance().GetRewardsForProductId("coinpack"), Engine::KeyNotFoundException);
    // Empty content is refused, and the catalogue parsed before it stays in place, still with its
    // one entry.
    EXPECT_THROW(IAPLoader::Instance().ParseConfigThenRegisterKey(
                     Common::ConfigWithDownloadableContent{"shop", "https://cdn.example/s.json", ""}),
                 Engine::ArgumentException);
    EXPECT_EQ(IAPLoader::Instance().ShopConfig().size(), 1u);
}

TEST_F(IAPLoaderTest, StarterPacksSellUpToTheirLevelAndNoAdsPacksUntilAdsAreRemoved) {
    UseShop(nlohmann::json::array(
        {Entry("starterpack_1", {"100_COIN"}), Entry("noadspack_1", {"1_REMOVE_ADS"})}));
    auto& loader = IAPLoader::Instance();
    // The fixture sets shopNLevelsToPurchaseStarterPack to 3, and the limit is inclusive: level 3
    // still sells the pack, level 4 does not.
    for (const auto& [level, onSale] : std::vector<std::pair<int, bool>>{{1, true}, {3, true}, {4, false}}) {
        SetLevel(level);
        EXPECT_EQ(loader.HasAvailablePackConfig("starterpack"), onSale) << level;
    }
    EXPECT_TRUE(loader.HasAvailablePackConfig("noadspack"));
    Common::AdsManager::SetRemoveAds(true);
    EXPECT_FALSE(loader.HasAvailablePackConfig("noadspack"));
    EXPECT_FALSE(loader.HasAvailablePackConfig("dicepack"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "We didn't found any pack with id dicepack."));
}

TEST_F(IAPLoaderTest, TheDurationOfABasePlanIsReadFromItsId) {
    // The duration comes from a word in the id whatever its case, and text may follow it, as in
    // "noads_Monthly_v2". The product type must be a subscription too: "noads_annual" with type 0
    // gives None.
    const std::vector<std::tuple<std::string, int, Duration>> cases{
        {"noads_annual", 2, Duration::Annual},
        {"noads_annual", 0, Duration::None},
        {"noads_WEEKLY", 2, Duration::Weekly},
        {"noads_Monthly_v2", 2, Duration::Monthly},
        {"noads_forever", 2, Duration::None}};
    for (const auto& [id, type, expected] : cases) {
        IAPConfig config{id, static_cast<Platform::StoreProductType>(type)};
        EXPECT_EQ(IAPLoader::GetDurationTypeFromSubscriptionBasePlanConfig(config), expected) << id;
    }
}

TEST_F(IAPLoaderTest, BasePlansAreTheGroupsSubscriptionsTheStoreLists) {
    // Each entry tests one condition: the first will be unlisted by the store, the second is the
    // valid plan, the third is not a subscription and the fourth belongs to another group.
    UseShop(nlohmann::json::array(
        {Entry("noads_monthly_old", {"1_COIN"}, 2), Entry("noads_monthly", {"1_COIN"}, 2),
         Entry("noads_monthly_pack", {"1_COIN"}, 0), Entry("vipmembership_monthly", {"1_COIN"}, 2)}));
    auto& loader = IAPLoader::Instance();
    IAPConfig config;
    UseStore(false);
    EXPECT_FALSE(loader.TryGetBasePlanInSubscriptionGroupByDuration("noads", Duration::Monthly, config));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "IAPManager is not initialized"));

    // The unlisted plan comes first in the catalogue, so the search has to pass over it to reach
    // "noads_monthly".
    UseStore(true, {"noads_monthly_old"});
    ASSERT_TRUE(loader.TryGetBasePlanInSubscriptionGroupByDuration("noads", Duration::Monthly, config));
    EXPECT_EQ(config.Id, "noads_monthly");
    EXPECT_FALSE(loader.TryGetBasePlanInSubscriptionGroupByDuration("noads", Duration::Annual, config));
    // The variable still held the monthly plan from the call before; a failed search resets it to
    // an empty config.
    EXPECT_EQ(config, IAPConfig{});
    std::vector<IAPConfig> group;
    EXPECT_TRUE(loader.TryGetConfigsFromSubscriptionGroupId("noads", group));
    // Four entries shrink to one: one is unlisted, one has type 0 and one is in another group.
    EXPECT_EQ(group.size(), 1u);
    EXPECT_FALSE(loader.TryGetConfigsFromSubscriptionGroupId("gold", group));
}

} // namespace
} // namespace Quorvanel::Zolto
