#pragma once

#include <optional>

namespace Quorvanel::Common {

// An optional value in a form the engine's serialisation can hold. A default one has isNull false: it holds
// the zero value of T, not "no value".
template <class T>
struct SNullable {
    bool isNull = false;
    T _value{};

    SNullable() = default;
    SNullable(const std::optional<T>& value) { SetNullableValue(value); }

    const T& Value() const { return _value; }
    void SetValue(const T& value) { _value = value; }

    std::optional<T> NullableValue() const { return isNull ? std::nullopt : std::optional<T>(_value); }
    void SetNullableValue(const std::optional<T>& value) {
        isNull = !value.has_value();
        _value = value.has_value() ? *value : T{};
    }

    operator std::optional<T>() const { return NullableValue(); }

    bool operator==(const SNullable&) const = default;
};

template <class BasicJson, class T>
void to_json(BasicJson& json, const SNullable<T>& nullable) {
    json = BasicJson::object();
    json["isNull"] = nullable.isNull;
    json["_value"] = nullable._value;
}

template <class BasicJson, class T>
void from_json(const BasicJson& json, SNullable<T>& nullable) {
    nullable.isNull = json.value("isNull", false);
    if (const auto it = json.find("_value"); it != json.end())
        it->get_to(nullable._value);
}

} // namespace Quorvanel::Common
