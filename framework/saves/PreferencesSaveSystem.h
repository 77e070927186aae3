#pragma once

#include "framework/saves/ISaveSystem.h"

namespace Quorvanel::Common {

// A back end over the platform's preferences store, which writes every change through itself.
// Booleans are kept as the integers 1 and 0. It cannot dump or restore.
class PreferencesSaveSystem final : public ISaveSystem {
public:
    std::int32_t SetInt(std::string_view key, std::int32_t value) override;
    float SetFloat(std::string_view key, float value) override;
    std::string SetString(std::string_view key, std::string value) override;
    bool SetBool(std::string_view key, bool value) override;

    bool GetBool(std::string_view key, bool defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;

    bool TryGetBool(std::string_view key, bool& value) const override;
    bool TryGetFloat(std::string_view key, float& value) const override;
    bool TryGetString(std::string_view key, std::string& value) const override;
    bool TryGetInt(std::string_view key, std::int32_t& value) const override;

    void Load() override;
    // Throws Engine::IOException when the store cannot be written.
    void Save() override;
    // Not available for this back end: throw Engine::NotImplementedException.
    SaveDictionary Dump() const override;
    void Restore(const SaveDictionary& dictionary) override;
    void DeleteAll() override;

    bool Delete(std::string_view key);
    template <typename T>
    bool Has(std::string_view key) const {
        return HasKey(key);
    }

private:
    static bool HasKey(std::string_view key);
};

} // namespace Quorvanel::Common
