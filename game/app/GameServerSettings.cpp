/*
 * Loads the checksum salts from the JSON asset over the built-in defaults and keeps them in one
 * process-wide object. Current loads on its first call and then returns the stored object. Reload
 * reads the asset again and overwrites that same object, so references handed out earlier see the
 * new values.
 */
#include "game/app/GameServerSettings.h"

#include "engine/resources/Resources.h"
#include "framework/tools/Log.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

namespace {

GameServerSettings& Storage() {
    static GameServerSettings settings;
    return settings;
}

void ReadSalt(const nlohmann::json& json, const char* member, std::string& salt) {
    const auto found = json.find(member);
    if (found == json.end())
        return;
    // An empty text is refused like a wrong type.
    if (!found->is_string() || found->get<std::string>().empty()) {
        Common::Log::Warning(std::string("Game server setting \"") + member +
                             "\" is not a text; using the built-in default");
        return;
    }
    salt = found->get<std::string>();
}

} // namespace

const GameServerSettings& GameServerSettings::Current() {
    // The static's initializer runs once, even when several threads arrive together; a Reload made
    // earlier is repeated here.
    static const bool loaded = [] {
        Reload();
        return true;
    }();
    (void)loaded;
    return Storage();
}

const GameServerSettings& GameServerSettings::Reload() {
    GameServerSettings settings;
    try {
        const auto json = Engine::Resources::LoadJson(RESOURCE_PATH);
        if (json && json->is_object()) {
            ReadSalt(*json, "gameChecksumSalt", settings.gameChecksumSalt);
            ReadSalt(*json, "saveChecksumSalt", settings.saveChecksumSalt);
        } else {
            Common::Log::Warning(std::string("Game server settings \"") + RESOURCE_PATH +
                                 "\" not found; using the built-in defaults");
        }
    } catch (const std::exception& error) {
        Common::Log::Warning(std::string("Game server settings \"") + RESOURCE_PATH + "\" are unreadable (" +
                             error.what() + "); using the built-in defaults");
    }
    // Stored only at the end, and built from the defaults, so a salt that fails now does not keep
    // its previously loaded value.
    Storage() = std::move(settings);
    return Storage();
}

} // namespace Quorvanel::Zolto
