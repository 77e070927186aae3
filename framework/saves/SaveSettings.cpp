#include "framework/saves/SaveSettings.h"

#include "framework/tools/Log.h"
#include "platform/Folders.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace Quorvanel::Common {
namespace {

std::optional<nlohmann::json> ReadAsset() {
    const auto path = Platform::Folders::BuiltInAssets() / "Resources" / (std::string(SaveSettings::RESOURCE_PATH) + ".json");
    std::ifstream stream(path);
    if (!stream) {
        Log::Warning("Save settings not found at \"" + path.string() + "\"; using the built-in defaults");
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(stream, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Save settings at \"" + path.string() + "\" are not a JSON object; using the built-in defaults");
        return std::nullopt;
    }
    return json;
}

void ReadSalt(const nlohmann::json& json, const char* member, std::string& salt) {
    const auto it = json.find(member);
    if (it == json.end()) {
        return;
    }
    if (!it->is_string()) {
        Log::Warning(std::string("Save setting \"") + member + "\" is not a text; using the built-in default");
        return;
    }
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
    SaveSettings settings;
    if (const auto json = ReadAsset()) {
        ReadSalt(*json, "saveHashSalt", settings.saveHashSalt);
        ReadSalt(*json, "cryptographySalt", settings.cryptographySalt);
    }
    Storage() = std::move(settings);
    return Storage();
}

} // namespace Quorvanel::Common
