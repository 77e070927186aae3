/*
 * Fills one static settings object from a JSON asset, keeping the built-in value for each salt it
 * cannot read. Current runs Reload on first use and then returns a reference to that object;
 * Reload overwrites it in place, so references taken earlier see the new salts.
 */
#include "framework/saves/SaveSettings.h"

#include "engine/resources/Resources.h"
#include "framework/tools/Log.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorvanel::Common {
namespace {

std::optional<nlohmann::json> ReadAsset() {
    std::optional<nlohmann::json> json;
    try {
        json = Engine::Resources::LoadJson(SaveSettings::RESOURCE_PATH);
    } catch (const std::exception& error) {
        Log::Warning(std::string("Save settings \"") + SaveSettings::RESOURCE_PATH + "\" are unreadable (" +
                     error.what() + "); using the built-in defaults");
        return std::nullopt;
    }
    if (!json) {
        Log::Warning(std::string("Save settings \"") + SaveSettings::RESOURCE_PATH +
                     "\" not found; using the built-in defaults");
    } else if (!json->is_object()) {
        Log::Warning(std::string("Save settings \"") + SaveSettings::RESOURCE_PATH +
                     "\" are not a JSON object; using the built-in defaults");
        // An emptied optional makes Reload skip both reads, so ReadSalt is only given an object to
        // search.
        json.reset();
    }
    return json;
}

void ReadSalt(const nlohmann::json& json, const char* member, std::string& salt) {
    const auto it = json.find(member);
    if (it == json.end()) {
        return;
    }
    if (!it->is_string()) {
        Log::Warning(std::string("Save setting \"") + member +
                     "\" is not a text; using the built-in default");
        return;
    }
    // An empty text counts as a value and replaces the default.
    salt = it->get<std::string>();
}

SaveSettings& Storage() {
    static SaveSettings settings;
    return settings;
}

} // namespace

const SaveSettings& SaveSettings::Current() {
    static const bool loaded = [] {
        Reload();
        return true;
    }();
    (void)loaded;
    return Storage();
}

const SaveSettings& SaveSettings::Reload() {
    // Starting from a fresh object returns a salt that has left the asset to its default instead
    // of keeping the previously loaded one.
    SaveSettings settings;
    if (const auto json = ReadAsset()) {
        ReadSalt(*json, "saveHashSalt", settings.saveHashSalt);
        ReadSalt(*json, "cryptographySalt", settings.cryptographySalt);
    }
    Storage() = std::move(settings);
    return Storage();
}

} // namespace Quorvanel::Common
