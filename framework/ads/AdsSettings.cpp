/*
 * Reads the ads settings asset and hands out single values from it. Both getters go through Load,
 * so each lookup opens and parses the file again. A missing file, broken JSON or a root that is
 * not an object ends as an empty object, for which the getters return an empty string or the
 * fallback.
 */
#include "framework/ads/AdsSettings.h"

#include "platform/Folders.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Quorvanel::Common {

nlohmann::json AdsSettings::Load() {
    std::ifstream file(Platform::Folders::BuiltInAssets() / "Resources" / "Settings" / "NetworkAds.json");
    if (!file)
        return nlohmann::json::object();
    // With exceptions turned off, a syntax error gives a discarded value, which fails the object
    // test on the next line.
    auto settings = nlohmann::json::parse(file, nullptr, false);
    return settings.is_object() ? settings : nlohmann::json::object();
}

std::string AdsSettings::GetString(const std::string& key) {
    auto settings = Load();
    auto found = settings.find(key);
    return found != settings.end() && found->is_string() ? found->get<std::string>() : std::string();
}

double AdsSettings::GetNumber(const std::string& key, double fallback) {
    auto settings = Load();
    auto found = settings.find(key);
    return found != settings.end() && found->is_number() ? found->get<double>() : fallback;
}

} // namespace Quorvanel::Common
