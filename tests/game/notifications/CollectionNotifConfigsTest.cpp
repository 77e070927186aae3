/*
 * Checks two collection reminders against a small catalogue by unlocking chosen items and asking
 * each config whether its notification is valid. Every question is asked for the same fixed
 * moment, so only ownership changes between the checks. A successful answer also fills in the
 * config, and the tests then read the redirection element or the parameter values from it.
 */
#include "game/collection/model/CollectionItemsRawDataLoader.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/notifications/CollectionCollectRewardOnCompletedNotifConfig.h"
#include "game/notifications/CollectionNearToCompleteXThemeNotifConfig.h"
#include "tests/game/store/ShopTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {
namespace {

using Common::UnlockablesManager;

// Three themes of two members and a completion reward each: Forest, Ocean, Fire.
class CollectionNotifConfigsTest : public Testing::ShopTestFixture {
protected:
    void SetUp() override {
        ShopTestFixture::SetUp();
        nlohmann::json records = nlohmann::json::array();
        const std::vector<std::tuple<std::string, std::string, std::string, std::string>> themes{
            {"Forest", "avatar_fox", "avatar_owl", "diceSkin_gold"},
            {"Ocean", "avatar_bear", "avatar_cat", "diceSkin_ocean"},
            {"Fire", "avatar_frog", "avatar_panda", "diceSkin_ruby"}};
        for (const auto& [theme, first, second, reward] : themes) {
            // The raw id carries a type suffix: "avatar_fox_AVATAR" in the catalogue is the item
            // that Own unlocks as "avatar_fox".
            records.push_back({{"Id", first + "_AVATAR"}, {"Cost", 100}, {"Theme", theme}});
            records.push_back({{"Id", second + "_AVATAR"}, {"Cost", 100}, {"Theme", theme}});
            records.push_back({{"Id", reward + "_DICE_SKIN"},
                               {"Theme", theme},
                               {"isThemeCompletedReward", true},
                               {"CompletionReward", "100_COIN"}});
        }
        CollectionItemsRawDataLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"collection", "https://cdn.example/c.json",
                                                  records.dump()});
    }
    template <class Config>
    static bool Valid(Config& config) {
        Platform::LocalNotification notification;
        // The notification is discarded. The tests look only at the verdict and at what the call
        // leaves in the config.
        return config.TryGetNotificationIfValid(Common::DateTime(2026, 3, 13, 18, 0, 0), notification);
    }
    static void Own(std::initializer_list<const char*> names) {
        for (const char* name : names)
            UnlockablesManager::Unlock(name, "test");
    }
};

TEST_F(CollectionNotifConfigsTest, TheCollectReminderOpensOnTheFirstThemeReadyInConfigurationOrder) {
    CollectionCollectRewardOnCompletedNotifConfig config;
    // The element starts empty, so the name found below can only come from the validity check.
    config.Redirection = RedirectionConfig{"HomeScreen", 4, std::nullopt};
    EXPECT_FALSE(Valid(config));
    // Completes Ocean and Fire without owning their rewards. Ocean comes first in the
    // configuration, so its first member, "avatar_bear", becomes the element.
    Own({"avatar_bear", "avatar_cat", "avatar_frog", "avatar_panda"});
    ASSERT_TRUE(Valid(config));
    EXPECT_EQ(config.Redirection->element, "avatar_bear");
    EXPECT_EQ(config.Redirection->screen, "HomeScreen");
    EXPECT_EQ(config.ID(), "CollectionCollectRewardOnCompleted");
}

TEST_F(CollectionNotifConfigsTest, TheNearlyCompleteReminderNeedsExactlyOneItemMissing) {
    CollectionNearToCompleteXThemeNotifConfig config;
    EXPECT_FALSE(Valid(config)); // every theme misses two
    // Forest is now owned with its reward, Ocean lacks only "avatar_bear" and Fire still lacks
    // both members, which leaves Ocean as the single match.
    Own({"avatar_fox", "avatar_owl", "diceSkin_gold", "avatar_cat"});
    ASSERT_TRUE(Valid(config));
    EXPECT_EQ(config.GetParameterValue("THEME"), "Ocean"); // Forest is collected
    EXPECT_EQ(config.GetParameterValue("N_ITEM"), "1");
    EXPECT_EQ(config.Feature(), "Collection");
}

} // namespace
} // namespace Quorvanel::Zolto
