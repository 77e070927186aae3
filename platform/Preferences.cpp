#include "platform/Preferences.h"

#include "engine/core/Console.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/MainThreadQueue.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/KeepAside.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace Platform {

// The state behind a Preferences, shared with the flushes posted to the main-thread queue so that
// a flush arriving after the store is gone does nothing.
class Preferences::Store : public std::enable_shared_from_this<Store> {
public:
    explicit Store(std::filesystem::path file) : file(std::move(file)) { Load(); }

    void Load();
    void ReloadIfChangedOnDisk();
    const nlohmann::json* Find(std::string_view key) const;
    void Changed();
    bool Write(bool reportFailure);

    template <typename Value>
    void Set(std::string_view key, Value&& value) {
        std::lock_guard lock(mutex);
        values[std::string(key)] = std::forward<Value>(value);
        Changed();
    }
    void RememberFileTime();

    std::filesystem::path file;
    mutable std::mutex mutex;
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;
    // A damaged file that could not be moved aside is never written over.
    bool keptInPlace = false;
    std::optional<std::filesystem::file_time_type> seenWriteTime;
};

void Preferences::Store::RememberFileTime() {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    seenWriteTime = error ? std::nullopt : std::optional(time);
}

void Preferences::Store::Load() {
    RememberFileTime();
    values = nlohmann::json::object();
    dirty = false;
    keptInPlace = false;
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        return;
    }
    std::stringstream text;
    text << input.rdbuf();
    input.close();
    auto parsed = Engine::ParseExternalJsonOrDiscarded(text.str());
    if (!parsed.is_discarded() && parsed.is_object()) {
        values = std::move(parsed);
        return;
    }
    const auto aside = KeepAside::MoveFile(file);
    RememberFileTime();
    if (!aside) {
        // Writing over it would lose it: the preferences of this run stay in memory only.
        keptInPlace = true;
        Engine::Console::LogError("Preferences file " + file.string() +
                                  " is damaged and could not be kept aside; it is left as it is and this "
                                  "run's preferences are not saved");
        return;
    }
    Engine::Console::LogWarning("Preferences file " + file.string() + " is damaged; kept as " +
                                aside->string() + " and starting empty");
}

void Preferences::Store::ReloadIfChangedOnDisk() {
    std::lock_guard lock(mutex);
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    const auto current = error ? std::nullopt : std::optional(time);
    if (current != seenWriteTime) {
        Load();
    }
}

const nlohmann::json* Preferences::Store::Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &*found;
}

// Called with the mutex held. Every change posts a flush, and the first one to run writes them
// all; the later ones find nothing to do.
void Preferences::Store::Changed() {
    dirty = true;
    Engine::MainThreadQueue::Post([weak = weak_from_this()] {
        if (auto store = weak.lock()) {
            std::lock_guard lock(store->mutex);
            if (store->dirty) {
                store->Write(true);
            }
        }
    });
}

// Called with the mutex held.
bool Preferences::Store::Write(bool reportFailure) {
    if (keptInPlace)
        return false;
    try {
        // Replacing bad UTF-8 keeps one odd string from making every later save fail.
        AtomicFile::Write(file, values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
        RememberFileTime();
        dirty = false;
        return true;
    } catch (const std::exception& failure) {
        if (reportFailure) {
            Engine::Console::LogError("Preferences could not be written to " + file.string() + ": " +
                                      failure.what());
        }
        return false;
    }
}

Preferences::Preferences(std::filesystem::path file) : store_(std::make_shared<Store>(std::move(file))) {}

Preferences::~Preferences() {
    // Late in the process the console may be gone already, so a last failure is not reported.
    std::lock_guard lock(store_->mutex);
    if (store_->dirty) {
        store_->Write(false);
    }
}

Preferences& Preferences::Shared() {
    // One store per folder, kept until exit, so a reference handed out earlier stays valid after a
    // test points the data folder elsewhere.
    static std::mutex sharedMutex;
    static std::map<std::filesystem::path, std::unique_ptr<Preferences>> stores;
    Folders::RegisterPersistentEntry(FileName);
    const auto file = Folders::PersistentData() / FileName;
    std::lock_guard lock(sharedMutex);
    auto& preferences = stores[file];
    if (!preferences) {
        preferences = std::make_unique<Preferences>(file);
    } else {
        preferences->store_->ReloadIfChangedOnDisk();
    }
    return *preferences;
}

const std::filesystem::path& Preferences::File() const { return store_->file; }

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(store_->mutex);
    return store_->Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(store_->mutex);
    const auto found = store_->values.find(key);
    if (found != store_->values.end()) {
        store_->values.erase(found);
        store_->Changed();
    }
}

void Preferences::DeleteAll() {
    std::lock_guard lock(store_->mutex);
    store_->values = nlohmann::json::object();
    store_->Changed();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    std::lock_guard lock(store_->mutex);
    const auto* value = store_->Find(key);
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
    std::lock_guard lock(store_->mutex);
    const auto* value = store_->Find(key);
    return value != nullptr && value->is_number() ? value->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(store_->mutex);
    const auto* value = store_->Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

bool Preferences::GetBool(std::string_view key, bool fallback) const {
    std::lock_guard lock(store_->mutex);
    const auto* value = store_->Find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

void Preferences::SetInt(std::string_view key, int value) { store_->Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { store_->Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) {
    store_->Set(key, std::string(value));
}
void Preferences::SetBool(std::string_view key, bool value) { store_->Set(key, value); }

bool Preferences::Save() {
    std::lock_guard lock(store_->mutex);
    return store_->Write(true);
}

} // namespace Platform
