#pragma once

#include "engine/core/Task.h"

#include <string>

namespace Quorvanel::Common {

// The start of the attribution service. It waits for the remote configuration and for the ads
// manager, so it sits above both ads and analytics; the app starts it once analytics runs.
class AnalyticsAttribution {
public:
    // The country of the device from the GeoIP service (cached after the first success); empty when unknown.
    static Engine::Task<std::string> GetGeoIpCountryCode();
    // The attribution service starts only after the country check and once ads run.
    static Engine::Task<void> Start(std::string appStoreIdentifier);

    // Forgets the cached country.
    static void ResetForTests();
};

} // namespace Quorvanel::Common
