#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Quorvanel::Common {

// The ads settings asset Resources/Settings/NetworkAds.json of the built-in assets: the mediation
// key, the ad unit ids and the ads' timings. Never logged: it holds keys.
class AdsSettings {
public:
    static nlohmann::json Load();
    static std::string GetString(const std::string& key);
    static double GetNumber(const std::string& key, double fallback);
};

} // namespace Quorvanel::Common
