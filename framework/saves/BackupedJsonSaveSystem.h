#pragma once

#include "framework/saves/ISaveSystem.h"
#include "framework/saves/SaveData.h"

#include <optional>
#include <string>

namespace Quorvanel::Common {

// The default save back end: everything in memory in one SaveData, written to the ring of hashed
// files (SaveData/SaveData_0.json to SaveData_4.json in the persistent data folder). One key space per
// value type: a key may hold an int and a text at once.
class BackupedJsonSaveSystem final : public ISaveSystem {
public:
    // No template means the default ring of SaveData; a given template is checked at once.
    explicit BackupedJsonSaveSystem(std::optional<std::string> relativeSavePathTemplate = std::nullopt);

    const std::optional<std::string>& RelativeSavePathTemplate() const { return template_; }
    const SaveData& Data() const { return data_; }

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

    // Never throws for damaged files: they are logged and skipped, and the store starts empty when none
    // verifies.
    void Load() override;
    // Overwrites the oldest file of the ring; a write failure is thrown and the ring keeps its files.
    void Save() override;
    SaveDictionary Dump() const override;
    void Restore(const SaveDictionary& dictionary) override;
    void DeleteAll() override;

private:
    std::optional<std::string> template_;
    SaveData data_;
};

} // namespace Quorvanel::Common
