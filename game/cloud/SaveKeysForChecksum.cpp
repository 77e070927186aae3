/*
 * Collects the checksum values from the save store and turns them into one fixed text.
 * FromSaveStore passes the stored lists and amounts through readers that filter them, and
 * SerialiseAlphabeticaly writes the result in a set member order. Both steps shape the text, so a
 * change to the filtering or to the order gives another checksum for the same store.
 */
#include "game/cloud/SaveKeysForChecksum.h"

#include "engine/core/ExternalJson.h"
#include "engine/core/OrderedMapIndex.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"

#include <set>

namespace Quorvanel::Zolto {

namespace {

using Json = nlohmann::ordered_json;

// The stored text parsed, or null for an absent, empty or unreadable one.
Json ReadJsonText(const char* key, bool (Json::*isKind)() const) {
    const std::string text = Common::SaveManager::GetString(key, {});
    if (text.empty())
        return nullptr;
    Json json = Engine::ParseExternalJsonOrDiscarded<Json>(text);
    // The caller passes the kind it expects, so valid JSON of another kind, such as a list under
    // "consumables", also counts as empty.
    if (json.is_discarded() || !(json.*isKind)()) {
        Common::Log::Warning(std::string("The saved \"") + key +
                             "\" is unreadable; the cloud checksum counts it empty");
        return nullptr;
    }
    return json;
}

Json ReadConsumables() {
    Json stored = ReadJsonText(SaveKeysForChecksum::CONSUMABLES_KEY, &Json::is_object);
    if (stored.is_null())
        return stored;
    Json amounts = Json::object();
    Engine::OrderedMapIndex byName(amounts.get_ref<Json::object_t&>());
    // An entry whose amount is not an integer is dropped: {"a": 2, "b": "x"} gives {"a": 2}.
    for (const auto& [name, amount] : stored.items())
        if (amount.is_number_integer())
            byName[name] = amount.get<int>();
    return amounts;
}

Json ReadUnlocked() {
    Json stored = ReadJsonText(SaveKeysForChecksum::UNLOCKED_KEY, &Json::is_array);
    if (stored.is_null())
        return stored;
    Json ids = Json::array();
    // The first of equal ids keeps its place: ["b", "a", "b"] becomes ["b", "a"].
    std::set<std::string> seen;
    for (const auto& id : stored)
        if (id.is_string() && seen.insert(id.get<std::string>()).second)
            ids.push_back(id);
    return ids;
}

Json UserSortedByName(const std::optional<User>& user) {
    if (!user)
        return nullptr;
    // nlohmann::json keeps its members sorted by name.
    nlohmann::json sorted = *user;
    // Parsing the sorted text into the ordered type carries the sorted order over, since that type
    // keeps members as they come.
    return Json::parse(sorted.dump());
}

} // namespace

SaveKeysForChecksum SaveKeysForChecksum::FromSaveStore() {
    SaveKeysForChecksum keys;
    keys.consumables = ReadConsumables();
    keys.experiencePoints = Common::SaveManager::GetInt(EXPERIENCE_POINTS_KEY, 0);
    keys.unlocked = ReadUnlocked();
    User user;
    if (Common::SaveManager::TryGetObject(LOCAL_USER_KEY, user))
        keys.localUserSave = user;
    return keys;
}

std::string SaveKeysForChecksum::SerialiseAlphabeticaly(const SaveKeysForChecksum& keys) {
    // Members are written in the order they are inserted, so the order of these assignments is
    // part of the checksum text.
    Json json = Json::object();
    json["consumables"] = keys.consumables;
    json["experiencePoints"] = keys.experiencePoints;
    json["unlocked"] = keys.unlocked;
    json["localUserSave"] = UserSortedByName(keys.localUserSave);
    return json.dump(2);
}

} // namespace Quorvanel::Zolto
