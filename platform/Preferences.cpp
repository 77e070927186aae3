#include "platform/Preferences.h"

#include "engine/core/Console.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace Platform {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences& Preferences::Shared() {
    // One store per folder, never freed, so a reference handed out earlier stays valid after a
    // test points the data folder elsewhere.
    static std::mutex sharedMutex;
    static std::map<std::filesystem::path, std::unique_ptr<Preferences>> stores;
    const auto file = Folders::PersistentData() / FileName;
    std::lock_guard lock(sharedMutex);
    auto& store = stores[file];
    if (!store) {
        store = std::make_unique<Preferences>(file);
    } else {
        store->ReloadIfChangedOnDisk();
    }
    return *store;
}

void Preferences::RememberFileTime() {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file_, error);
    seenWriteTime_ = error ? std::nullopt : std::optional(time);
}

void Preferences::ReloadIfChangedOnDisk() {
    std::lock_guard lock(mutex_);
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file_, error);
    const auto current = error ? std::nullopt : std::optional(time);
    if (current != seenWriteTime_) {
        values_ = nlohmann::json::object();
        Load();
    }
}

void Preferences::Load() {
    RememberFileTime();
    std::ifstream input(file_, std::ios::binary);
    if (!input) {
        return;
    }
    std::stringstream text;
    text << input.rdbuf();
    input.close();
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    auto aside = file_;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    Engine::Console::LogWarning("Preferences file " + file_.string() + " is damaged; kept as " + aside.string() +
                                " and starting empty");
}

const nlohmann::json* Preferences::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &*found;
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    SaveLocked();
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_ = nlohmann::json::object();
    SaveLocked();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    const auto* value = Find(key);
    if (value == nullptr || !value->is_number_integer()) {
        return fallback;
    }
    const auto wide = value->get<int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(wide);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(mutex_);
    const auto* value = Find(key);
    return value != nullptr && value->is_number() ? value->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    const auto* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

bool Preferences::GetBool(std::string_view key, bool fallback) const {
    std::lock_guard lock(mutex_);
    const auto* value = Find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void Preferences::SetBool(std::string_view key, bool value) { Set(key, value); }

void Preferences::Set(std::string_view key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(value);
    SaveLocked();
}

bool Preferences::Save() {
    std::lock_guard lock(mutex_);
    return SaveLocked();
}

bool Preferences::SaveLocked() {
    try {
        // Replacing bad UTF-8 keeps one odd string from making every later save fail.
        AtomicFile::Write(file_, values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
        RememberFileTime();
        return true;
    } catch (const std::exception& failure) {
        Engine::Console::LogError("Preferences could not be written to " + file_.string() + ": " + failure.what());
        return false;
    }
}

} // namespace Platform
