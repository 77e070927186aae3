/*
 * Passes each call straight to the one shared Platform::Preferences store and keeps no values of
 * its own, so all instances see the same data. Setters return the value they were given rather
 * than reading it back. Failures to write surface in Save, which turns the store's false result
 * into an exception.
 */
#include "framework/saves/PreferencesSaveSystem.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/Log.h"
#include "platform/Preferences.h"

namespace Quorvanel::Common {
namespace {

Platform::Preferences& Store() { return Platform::Preferences::Shared(); }

} // namespace

std::int32_t PreferencesSaveSystem::SetInt(std::string_view key, std::int32_t value) {
    Store().SetInt(key, value);
    return value;
}
float PreferencesSaveSystem::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    return value;
}
std::string PreferencesSaveSystem::SetString(std::string_view key, std::string value) {
    Store().SetString(key, value);
    return value;
}
bool PreferencesSaveSystem::SetBool(std::string_view key, bool value) {
    // Booleans go in through the integer call, so a key set to true here reads as 1 through
    // GetInt.
    Store().SetInt(key, value ? 1 : 0);
    return value;
}

bool PreferencesSaveSystem::GetBool(std::string_view key, bool defaultValue) const {
    // Any positive integer counts as true: a stored 5 gives true, while 0 and -1 give false.
    return Store().GetInt(key, defaultValue ? 1 : 0) > 0;
}
float PreferencesSaveSystem::GetFloat(std::string_view key, float defaultValue) const {
    return Store().GetFloat(key, defaultValue);
}
std::string PreferencesSaveSystem::GetString(std::string_view key, std::string_view defaultValue) const {
    return Store().GetString(key, defaultValue);
}
std::int32_t PreferencesSaveSystem::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Store().GetInt(key, defaultValue);
}

// The four TryGet methods read with a zero or empty fallback first and then ask HasKey, because
// the value alone cannot tell a stored 0 from a missing key.
bool PreferencesSaveSystem::TryGetBool(std::string_view key, bool& value) const {
    value = Store().GetInt(key, 0) > 0;
    return HasKey(key);
}
bool PreferencesSaveSystem::TryGetFloat(std::string_view key, float& value) const {
    value = Store().GetFloat(key, 0.0F);
    return HasKey(key);
}
bool PreferencesSaveSystem::TryGetString(std::string_view key, std::string& value) const {
    value = Store().GetString(key, {});
    return HasKey(key);
}
bool PreferencesSaveSystem::TryGetInt(std::string_view key, std::int32_t& value) const {
    value = Store().GetInt(key, 0);
    return HasKey(key);
}

// Only logs a warning, so code written against ISaveSystem can still call it with any back end.
void PreferencesSaveSystem::Load() {
    Log::Warning("PreferencesSaveSystem: Load is not needed, the preferences store is always saved");
}

void PreferencesSaveSystem::Save() {
    if (!Store().Save()) {
        throw Engine::IOException("Fail to write the preferences store \"" + Store().File().string() + "\"");
    }
}

// Throws instead of returning an empty dictionary, which a caller could mistake for an empty
// store.
SaveDictionary PreferencesSaveSystem::Dump() const {
    throw Engine::NotImplementedException("PreferencesSaveSystem does not implement Dump");
}

void PreferencesSaveSystem::Restore(const SaveDictionary&) {
    throw Engine::NotImplementedException("PreferencesSaveSystem does not implement Restore");
}

// Clears the whole shared store, including keys that were set by other users of it.
void PreferencesSaveSystem::DeleteAll() { Store().DeleteAll(); }

// The result is true whether or not the key existed, so it does not show that something was
// removed.
bool PreferencesSaveSystem::Delete(std::string_view key) {
    Store().DeleteKey(key);
    return true;
}

bool PreferencesSaveSystem::HasKey(std::string_view key) { return Store().HasKey(key); }

} // namespace Quorvanel::Common
