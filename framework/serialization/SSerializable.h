#pragma once

#include "engine/core/TextExcerpt.h"
#include "framework/serialization/SerializerSettings.h"
#include "framework/tools/Log.h"
#include "framework/tools/TypeNames.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Quorvanel::Common {

// A value kept as its JSON text so that the engine's own serialisation, which cannot hold the value itself,
// stores the text ({"json": "..."}) and nothing else.
class SSerializableBase {
public:
    std::string json;

    virtual ~SSerializableBase() = default;
};

// The text with a parsed copy of the value: the copy is a cache of the text, refilled on the first read after
// the text changed through the engine's serialisation.
template <class T>
class SSerializable : public SSerializableBase {
public:
    static inline const SerializerSettings defaultSettings = SerializerSettings();

    SSerializable() = default;
    SSerializable(const SSerializable&) = default;
    SSerializable& operator=(const SSerializable&) = default;
    ~SSerializable() override = default;

    // The settings used for T.
    virtual const SerializerSettings& Settings() const { return defaultSettings; }

    // The cached value, else the text parsed with Settings(). An empty text is T's zero value; a text that
    // the JSON reader rejects is logged once and read as the zero value until the text changes. Other
    // failures (a converter rejecting a valid JSON text) reach the caller.
    const T& GetValue() const {
        if (isInitialized)
            return value;
        value = Parse();
        isInitialized = true;
        return value;
    }

    const T& SetValue(const T& newValue, bool updateSerialization) {
        value = newValue;
        isInitialized = true;
        if (updateSerialization)
            json = Settings().Serialize(newValue);
        return value;
    }

    // The engine's serialisation replaced the text: the next read parses it.
    void OnAfterDeserialize() { isInitialized = false; }

    operator T() const { return GetValue(); }

    mutable T value{};
    mutable bool isInitialized = false;

private:
    T Parse() const {
        if (json.empty())
            return T{};
        try {
            return Settings().template Deserialize<T>(json);
        } catch (const nlohmann::json::parse_error& error) {
            Log::Error("Cannot deserialize " + ShortTypeName<T>() +
                       " from following json : " + Engine::Excerpt(json));
            Log::Exception(error.what());
            return T{};
        }
    }
};

// The engine's serialisation of a wrapper: its text only.
template <class BasicJson, class T>
void to_json(BasicJson& out, const SSerializable<T>& wrapper) {
    out = BasicJson::object();
    out["json"] = wrapper.json;
}

template <class BasicJson, class T>
void from_json(const BasicJson& in, SSerializable<T>& wrapper) {
    wrapper.json = in.is_object() && in.contains("json") && in.at("json").is_string()
                       ? in.at("json").template get<std::string>()
                       : std::string();
    wrapper.OnAfterDeserialize();
}

} // namespace Quorvanel::Common
