#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// The device's small typed key-value store (ints, floats, strings, bools), kept as one JSON object
// in a file. Changes are held in memory and written together, atomically: at the next drain of the
// main-thread queue (once a frame), at Save(), and when the store goes away (the shared stores at
// exit). A read with the wrong type, or of a missing key, gives the fallback.
class Preferences {
public:
    static constexpr const char* FileName = "preferences.json";

    // Loads the file when it exists. A damaged file is moved aside (to "<name>.damaged") so that
    // its bytes stay for inspection, and the store starts empty.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The store of the persistent data folder. It follows the folder: when ZOLTO_DATA_DIR points
    // elsewhere, the next call returns the store of that folder; and when the file was changed or
    // removed behind the store's back (a test wiping its folder), the file wins and is read again.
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

    // Writes the file now; false (with a console error) when the folder is not writable. The
    // changes then stay in memory and are written again with the next change or save.
    bool Save();

    const std::filesystem::path& File() const;

private:
    class Store;
    std::shared_ptr<Store> store_;
};

} // namespace Platform
