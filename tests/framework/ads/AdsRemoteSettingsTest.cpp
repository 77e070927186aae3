/*
 * Parses small JSON documents into the ads settings and handler structs and checks the reading
 * rule: a value that is present replaces the default, while null, missing and unknown members
 * leave it alone. The nested ad blocks follow the same rule, so one document covers all the cases
 * at once.
 */
#include "framework/ads/AdsRemoteSettings.h"

#include "framework/ads/AdHandlerConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Common {
namespace {

TEST(AdsRemoteSettingsTest, PresentMembersReplaceDefaultsAndNullOrMissingOnesKeepThem) {
    const auto settings =
        nlohmann::json::parse(R"({"name":"ads","enable":true,"appKeywords":null,"userInterests":["dice"],
        "showAdsAfterBeeingInBackgroundForSeconds":30.5,"interstitialAds":{"enable":true,"cappingInSecond":null,
        "placementBlacklist":["menu"],"overrideCappingInSecondPerPlacements":{"end":12.5}},"rewardedAds":{"cappingInSecond":4},
        "unknown":1})")
            .get<AdsRemoteSettings>();
    EXPECT_EQ(settings.name, "ads");
    EXPECT_TRUE(settings.enable);
    EXPECT_FALSE(settings.appKeywords.has_value());
    EXPECT_EQ(settings.userInterests, std::vector<std::string>{"dice"});
    EXPECT_FLOAT_EQ(settings.showAdsAfterBeeingInBackgroundForSeconds, 30.5f);
    EXPECT_TRUE(settings.interstitialAds.enable);
    // The member is there but null, so it reads as the default 0 instead of raising a type error.
    EXPECT_FLOAT_EQ(settings.interstitialAds.cappingInSecond, 0);
    EXPECT_EQ(settings.interstitialAds.placementBlacklist, std::set<std::string>{"menu"});
    EXPECT_FLOAT_EQ(settings.interstitialAds.overrideCappingInSecondPerPlacements->at("end"), 12.5f);
    EXPECT_FALSE(settings.rewardedAds.enable);
    EXPECT_FLOAT_EQ(settings.rewardedAds.cappingInSecond, 4);
    EXPECT_FALSE(settings.bannerAds.enable);
    // The root must be an object: an array throws rather than giving a struct full of defaults.
    EXPECT_THROW(nlohmann::json::parse("[]").get<AdsRemoteSettings>(), nlohmann::json::exception);
}

TEST(AdsRemoteSettingsTest, HandlerIdsDefaultToEmpty) {
    const auto config = nlohmann::json::parse(R"({"androidID":"a-1"})").get<AdHandlerConfig>();
    EXPECT_EQ(config.androidID, "a-1");
    EXPECT_EQ(config.iosID, "");
}

} // namespace
} // namespace Quorvanel::Common
