#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Key to value, the value being held by its run-time type: a dump holds std::string, std::int32_t,
// float or bool; a restore accepts those (and C strings and string views as text) and skips the rest.
using SaveDictionary = std::map<std::string, std::any, std::less<>>;

// The back end of the save store. Keys are compared exactly.
class ISaveSystem {
public:
    virtual ~ISaveSystem() = default;

    virtual std::int32_t SetInt(std::string_view key, std::int32_t value) = 0;
    virtual float SetFloat(std::string_view key, float value) = 0;
    virtual std::string SetString(std::string_view key, std::string value) = 0;
    virtual bool SetBool(std::string_view key, bool value) = 0;

    virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;

    // True and the value, or false and the type's zero value (an empty text).
    virtual bool TryGetBool(std::string_view key, bool& value) const = 0;
    virtual bool TryGetFloat(std::string_view key, float& value) const = 0;
    virtual bool TryGetString(std::string_view key, std::string& value) const = 0;
    virtual bool TryGetInt(std::string_view key, std::int32_t& value) const = 0;

    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual SaveDictionary Dump() const = 0;
    virtual void Restore(const SaveDictionary& dictionary) = 0;
    virtual void DeleteAll() = 0;
};

} // namespace Quorvanel::Common
