/*
 * Decides whether the attribution service may start and then starts it. Start waits for the remote
 * config, applies an optional country filter fed by GetGeoIpCountryCode, waits for ads, and only
 * then configures the service. The country is cached for the process after a successful lookup, so
 * later calls need no request. When the filter is on, any doubt about the country or the list of
 * allowed ones means the service stays off.
 */
#include "framework/attribution/AnalyticsAttribution.h"

#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "framework/ads/AdsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/server/Request.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "platform/analytics/AttributionService.h"
#include "platform/http/HttpClient.h"
#include "platform/http/NetworkSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Quorvanel::Common {

namespace {

constexpr double READINESS_POLL_SECONDS = 0.3;
constexpr const char* ANALYTICS_SETTINGS = "NetworkAnalytics";

// The optional separates "not looked up yet" from a stored answer. Only a successful response
// fills it.
std::optional<std::string>& CachedCountry() {
    static std::optional<std::string> country;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&AnalyticsAttribution::ResetForTests);
    return country;
}

struct GeoIpResponse {
    std::string status;
    std::string countryCode;
};

QUORVANEL_SERIALIZE_RECORD(GeoIpResponse, status, countryCode)

Engine::Task<void> WaitUntil(bool (*ready)()) {
    // The condition is tested before the first delay, so a manager that is already ready costs no
    // wait. There is no time limit; the play token is what can end the polling. Unscaled time
    // keeps it running while game time is paused.
    while (!ready())
        co_await Engine::Delay(READINESS_POLL_SECONDS, ApplicationPlayToken::Token(),
                               Engine::TimeKind::Unscaled);
}

bool RemoteConfigReady() {
    return RemoteConfigManager::GetInitializationState() == InitializationState::Initialized;
}
bool AdsReady() { return AdsManager::GetInitializationState() == InitializationState::Initialized; }

// A value that cannot be read counts as false. For the country filter this means the service
// starts without a country check; for the debug flag it means debug is off.
bool RemoteBool(const char* key) {
    try {
        return RemoteConfigManager::GetBool(key);
    } catch (const std::exception& e) {
        Log::Exception(e);
        return false;
    }
}

} // namespace

void AnalyticsAttribution::ResetForTests() { CachedCountry().reset(); }

Engine::Task<std::string> AnalyticsAttribution::GetGeoIpCountryCode() {
    if (CachedCountry())
        co_return *CachedCountry();
    const std::string base = Platform::NetworkSettings::GetString("geoIpServerUrl", ANALYTICS_SETTINGS);
    const std::string key = Platform::NetworkSettings::GetString("geoIpApiKey", ANALYTICS_SETTINGS);
    // Declared outside the try so that a thrown exception can be stored as an error result and
    // share the failure path below.
    Request::Result<std::string> answer;
    try {
        answer = co_await Request::Get(
            base + "/json/?fields=countryCode,status&lang=en&key=" + Platform::UrlEscape(key), Headers{});
    } catch (const std::exception& e) {
        answer.error = Error(std::string(e.what()));
    }
    if (answer.error.hasError) {
        // Only the message: the request's address carries the service's key.
        Log::Info("[AnalyticsManager] Failed to get geoip response: " + answer.error.message);
        // Another call may have filled the cache while this one was suspended, so the cache is
        // consulted again before giving up with an empty string.
        co_return CachedCountry().value_or("");
    }
    try {
        auto response = Engine::ParseExternalJson(answer.data).get<GeoIpResponse>();
        // Any other status leaves the cache unset, so the next call sends a new request.
        if (response.status == "success")
            CachedCountry() = response.countryCode;
        co_return CachedCountry().value_or("");
    } catch (const std::exception& e) {
        Log::Exception(
            Engine::Exception("[AnalyticsManager] Failed to parse geoip response", std::current_exception()));
        co_return std::string();
    }
}

Engine::Task<void> AnalyticsAttribution::Start(std::string appStoreIdentifier) {
    co_await WaitUntil(&RemoteConfigReady);
    if (!RemoteBool("appsflyerCountryFiltersEnabled")) {
        Log::Info("Country filter is disabled, the attribution service will start");
    } else {
        std::string country = co_await GetGeoIpCountryCode();
        if (country.empty()) {
            Log::Warning("No country detected, the attribution service will not start");
            co_return;
        }
        // The match below is exact, so a country of "fr" becomes "FR" and the configured list must
        // hold upper-case codes. Only this local copy changes, not the cached value.
        std::transform(country.begin(), country.end(), country.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // If the list cannot be read it stays empty, no country matches, and the service does not
        // start.
        std::vector<std::string> enabled;
        try {
            enabled = RemoteConfigManager::GetArray<std::string>("appsflyerEnabledCountries");
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        if (std::find(enabled.begin(), enabled.end(), country) == enabled.end()) {
            Log::Info("Invalid Country (" + country + "), the attribution service will not start");
            co_return;
        }
        Log::Info("Valid Country (" + country + "), the attribution service will start");
    }
    // Comes after the filter, so a rejected country ends Start without waiting for ads.
    co_await WaitUntil(&AdsReady);
    auto& attribution = Platform::AttributionService::Instance();
    // The debug flag is set before Initialize, and Start comes last, once the key and the store
    // identifier are in place.
    attribution.SetDebug(RemoteBool("appsflyerDebug"));
    attribution.Initialize(
        Platform::NetworkSettings::GetString("attributionDeveloperKey", ANALYTICS_SETTINGS),
        appStoreIdentifier);
    attribution.Start();
}

} // namespace Quorvanel::Common
