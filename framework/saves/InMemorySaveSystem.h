/*
 * Holds every value in one map from key to std::any, so the stored type is simply the one the
 * setter was called with. The typed overrides forward to three private templates, whose T is
 * deduced from the argument and must be the same type for writing and reading. Dump and Restore
 * copy the whole map out or in, and nothing outlives the object.
 */
#pragma once

#include "framework/saves/ISaveSystem.h"

namespace Quorvanel::Common {

// A back end that keeps values in memory only. All types share one key space: setting an int under a
// key replaces a text under the same key, and reading a key as another type than it holds throws
// std::bad_any_cast.
class InMemorySaveSystem : public ISaveSystem {
public:
    std::int32_t SetInt(std::string_view key, std::int32_t value) override { return Set(key, value); }
    float SetFloat(std::string_view key, float value) override { return Set(key, value); }
    std::string SetString(std::string_view key, std::string value) override {
        return Set(key, std::move(value));
    }
    bool SetBool(std::string_view key, bool value) override { return Set(key, value); }

    bool GetBool(std::string_view key, bool defaultValue) const override { return Get(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override { return Get(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        // The default becomes a std::string so that T matches what SetString stores; with
        // std::string_view the any_cast would throw for a stored text.
        return Get(key, std::string(defaultValue));
    }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        return Get(key, defaultValue);
    }

    bool TryGetBool(std::string_view key, bool& value) const override { return TryGet(key, value); }
    bool TryGetFloat(std::string_view key, float& value) const override { return TryGet(key, value); }
    bool TryGetString(std::string_view key, std::string& value) const override { return TryGet(key, value); }
    bool TryGetInt(std::string_view key, std::int32_t& value) const override { return TryGet(key, value); }

    // Load and Save do nothing, so calling Load does not discard earlier changes.
    void Load() override {}
    void Save() override {}
    SaveDictionary Dump() const override { return values_; }
    void Restore(const SaveDictionary& dictionary) override { values_ = dictionary; }
    void DeleteAll() override { values_.clear(); }

    bool Delete(std::string_view key);
    template <typename T>
    bool Has(std::string_view key) const {
        return values_.find(key) != values_.end();
    }

private:
    template <typename T>
    T Set(std::string_view key, T value) {
        // The any takes a copy, which leaves value intact for the return.
        values_.insert_or_assign(std::string(key), std::any(value));
        return value;
    }

    template <typename T>
    T Get(std::string_view key, T defaultValue) const {
        // The map's transparent comparison lets find take the string view without building a
        // std::string.
        const auto it = values_.find(key);
        return it == values_.end() ? defaultValue : std::any_cast<T>(it->second);
    }

    template <typename T>
    bool TryGet(std::string_view key, T& value) const {
        const auto it = values_.find(key);
        if (it == values_.end()) {
            value = T{};
            return false;
        }
        // If the stored type differs, the cast throws before the assignment and the caller's value
        // stays unchanged.
        value = std::any_cast<T>(it->second);
        return true;
    }

    SaveDictionary values_;
};

} // namespace Quorvanel::Common
