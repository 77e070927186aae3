#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Platform {

// The device's small typed key-value store (ints, floats, strings, bools), kept as one JSON object
// in a file. Every change is written through at once, atomically, so nothing set is lost on a crash.
// A read with the wrong type, or of a missing key, gives the fallback.
class Preferences {
public:
    static constexpr const char* FileName = "preferences.json";

    // Loads the file when it exists. A damaged file is moved aside (to "<name>.damaged") so that
    // its bytes stay for inspection, and the store starts empty.
    explicit Preferences(std::filesystem::path file);

    // The store of the persistent data folder. It follows the folder: when ZOLTO_DATA_DIR points
    // elsewhere, the next call returns the store of that folder; and when the file was changed or
    // removed behind the store's back (a test wiping its folder), the store reads it again.
    static Preferences& Shared();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool GetBool(std::string_view key, bool fallback = false) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

    // Writes the file now; false (with a console error) when the folder is not writable. Changes
    // stay in memory and are written again by the next change or save.
    bool Save();

    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    void ReloadIfChangedOnDisk();
    void RememberFileTime();
    void Set(std::string_view key, nlohmann::json value);
    bool SaveLocked();
    const nlohmann::json* Find(std::string_view key) const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
    std::optional<std::filesystem::file_time_type> seenWriteTime_;
};

} // namespace Platform
