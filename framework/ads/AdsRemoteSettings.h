#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/lifecycle/UserLifeCycleTarget.h"

namespace Quorvanel::Common {

// The rules of one ad format; a missing member takes the default below.
struct AdsRules {
    bool enable = false;
    UserLifeCycleTarget activation;
    float cappingInSecond = 0;
};

struct InterstitialAdsRules : AdsRules {
    std::optional<std::set<std::string>> placementBlacklist;
    std::optional<std::map<std::string, float>> overrideCappingInSecondPerPlacements;
};

// The remote-configuration record "ads".
struct AdsRemoteSettings {
    std::optional<std::string> name;
    bool enable = false;
    std::optional<std::vector<std::string>> appKeywords;
    std::optional<std::vector<std::string>> userInterests;
    float showAdsAfterBeeingInBackgroundForSeconds = 0;
    InterstitialAdsRules interstitialAds;
    AdsRules rewardedAds;
    AdsRules bannerAds;
};

void from_json(const nlohmann::json& json, AdsRules& rules);
void from_json(const nlohmann::json& json, InterstitialAdsRules& rules);
void from_json(const nlohmann::json& json, AdsRemoteSettings& settings);

} // namespace Quorvanel::Common
