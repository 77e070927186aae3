/*
 * Reads the remote rules for ads from JSON into the settings records. An absent or null member
 * leaves its field as it was, so the defaults of the structs survive, while a member of the wrong
 * type throws from the JSON library. The settings reader reaches the rules of each format through
 * nested conversions to the readers above it.
 */
#include "framework/ads/AdsRemoteSettings.h"

namespace Quorvanel::Common {

namespace {

template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& field) {
    if (auto found = json.find(key); found != json.end() && !found->is_null()) found->get_to(field);
}

template <class T>
void ReadOptional(const nlohmann::json& json, const char* key, std::optional<T>& field) {
    if (auto found = json.find(key); found != json.end() && !found->is_null()) field = found->get<T>();
}

} // namespace

void from_json(const nlohmann::json& json, AdsRules& rules) {
    ReadIfPresent(json, "enable", rules.enable);
    ReadIfPresent(json, "activation", rules.activation);
    ReadIfPresent(json, "cappingInSecond", rules.cappingInSecond);
}

void from_json(const nlohmann::json& json, InterstitialAdsRules& rules) {
    // The cast selects the overload for the base rules; without it this call would resolve to the
    // same function and recurse without end.
    from_json(json, static_cast<AdsRules&>(rules));
    ReadOptional(json, "placementBlacklist", rules.placementBlacklist);
    ReadOptional(json, "overrideCappingInSecondPerPlacements", rules.overrideCappingInSecondPerPlacements);
}

void from_json(const nlohmann::json& json, AdsRemoteSettings& settings) {
    // Looking up a key in a non-object finds nothing, so without this check an array or a number
    // would read as a full set of defaults.
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "the ads rules must be a JSON object", &json);
    ReadOptional(json, "name", settings.name);
    ReadIfPresent(json, "enable", settings.enable);
    ReadOptional(json, "appKeywords", settings.appKeywords);
    ReadOptional(json, "userInterests", settings.userInterests);
    ReadIfPresent(json, "showAdsAfterBeeingInBackgroundForSeconds", settings.showAdsAfterBeeingInBackgroundForSeconds);
    ReadIfPresent(json, "interstitialAds", settings.interstitialAds);
    ReadIfPresent(json, "rewardedAds", settings.rewardedAds);
    ReadIfPresent(json, "bannerAds", settings.bannerAds);
}

} // namespace Quorvanel::Common
