#pragma once

#include "framework/configs/Bound.h"
#include "framework/lifecycle/UserLifeCycleTarget.h"
#include "framework/serialization/EngineSerializationContractResolver.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// The rules of one ad format; a missing member takes the default below.
struct AdsRules {
    // Seconds between two ads of a format (or a placement); a year at most.
    static constexpr Bound<float> CAPPING_IN_SECOND{"cappingInSecond", 0, 0, 31'536'000};
    static constexpr Bound<float> PLACEMENT_CAPPING_IN_SECOND{"overrideCappingInSecondPerPlacements", 0, 0,
                                                              31'536'000};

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
    static constexpr Bound<float> BACKGROUND_SECONDS{"showAdsAfterBeeingInBackgroundForSeconds", 0, 0,
                                                     31'536'000};

    // Screens the numbers of the remote object "ads" before it is read: a refused number reads as its
    // bound's fallback, a refused per-placement capping is left out.
    static void Screen(nlohmann::json& json);

    std::optional<std::string> name;
    bool enable = false;
    std::optional<std::vector<std::string>> appKeywords;
    std::optional<std::vector<std::string>> userInterests;
    float showAdsAfterBeeingInBackgroundForSeconds = 0;
    InterstitialAdsRules interstitialAds;
    AdsRules rewardedAds;
    AdsRules bannerAds;
};

// A missing or null member keeps the default above.
QUORVANEL_SERIALIZE_RECORD(AdsRules, enable, activation, cappingInSecond)
QUORVANEL_SERIALIZE_RECORD(InterstitialAdsRules, enable, activation, cappingInSecond, placementBlacklist,
                           overrideCappingInSecondPerPlacements)
QUORVANEL_SERIALIZE_RECORD(AdsRemoteSettings, name, enable, appKeywords, userInterests,
                           showAdsAfterBeeingInBackgroundForSeconds, interstitialAds, rewardedAds, bannerAds)

} // namespace Quorvanel::Common
