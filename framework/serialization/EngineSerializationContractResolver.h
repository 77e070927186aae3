#pragma once

#include "framework/serialization/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// Which fields of a record are serialised. A record lists them once; the listed fields are written in that
// order (the order ordered_json keeps), and on reading each present member replaces its field while a
// missing or null one leaves the field as it was (the record's default). A std::optional field is written
// as null when empty and read back empty from null. An integer field (also inside optionals and lists)
// takes only an integral number within its range (ReadJsonInteger); any other value fails the read as
// malformed. A text that is not a JSON object is a type error. The hooks are templates, so they serve
// nlohmann::json and ordered_json.
//
// Inside the class body, for public or private fields:
//     class Record {
//         int _count = 0;
//         std::string name;
//         QUORVANEL_SERIALIZE_FIELDS(Record, _count, name)
//     };
// At namespace scope, next to a record of public fields:
//     QUORVANEL_SERIALIZE_RECORD(Record, _count, name)
// Where a member's JSON key differs from the field's name, each field is a (field, "key") pair:
//     QUORVANEL_SERIALIZE_KEYED_FIELDS(Record, (count_, "_count"), (name, "name"))
//     QUORVANEL_SERIALIZE_KEYED_RECORD(Record, (count, "Count"), (name, "name"))

namespace Quorvanel::Common::JsonRecordFields {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class BasicJson, class T>
void Write(BasicJson& json, const char* key, const T& field) {
    if constexpr (IsOptional<T>::value) {
        if (field) {
            json[key] = *field;
        } else {
            json[key] = nullptr;
        }
    } else {
        json[key] = field;
    }
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type {};
template <class Allocator>
struct IsVector<std::vector<bool, Allocator>> : std::false_type {};

// Null keeps the field, at any depth of lists: a null row of a list of lists reads as an empty row.
template <class BasicJson, class T>
void ReadValue(const BasicJson& value, T& field) {
    if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            field.reset();
        } else {
            typename T::value_type present{};
            ReadValue(value, present);
            field = std::move(present);
        }
    } else if constexpr (IsVector<T>::value) {
        if (value.is_null())
            return;
        if (!value.is_array()) {
            throw nlohmann::json::type_error::create(
                302, std::string("type must be array, but is ") + value.type_name(), &value);
        }
        T items;
        items.reserve(value.size());
        for (const auto& element : value) {
            ReadValue(element, items.emplace_back());
        }
        field = std::move(items);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (!value.is_null())
            field = ReadJsonInteger<T>(value);
    } else if (!value.is_null()) {
        value.get_to(field);
    }
}

template <class BasicJson, class T>
void Read(const BasicJson& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end())
        ReadValue(*it, field);
}

template <class BasicJson>
void RequireObject(const BasicJson& json) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
}

} // namespace Quorvanel::Common::JsonRecordFields

#define QUORVANEL_JSON_WRITE_FIELD(field) \
    ::Quorvanel::Common::JsonRecordFields::Write(json_, #field, value_.field);
#define QUORVANEL_JSON_READ_FIELD(field) \
    ::Quorvanel::Common::JsonRecordFields::Read(json_, #field, value_.field);
#define QUORVANEL_JSON_WRITE_KEYED_(field, key) \
    ::Quorvanel::Common::JsonRecordFields::Write(json_, key, value_.field);
#define QUORVANEL_JSON_READ_KEYED_(field, key) \
    ::Quorvanel::Common::JsonRecordFields::Read(json_, key, value_.field);
#define QUORVANEL_JSON_WRITE_KEYED(pair) QUORVANEL_JSON_WRITE_KEYED_ pair
#define QUORVANEL_JSON_READ_KEYED(pair) QUORVANEL_JSON_READ_KEYED_ pair

// The two hooks; Scope is `friend` inside a class body and empty at namespace scope.
#define QUORVANEL_JSON_RECORD_HOOKS(Scope, Type, WriteOne, ReadOne, ...) \
    template <class BasicJson_>                                          \
    Scope void to_json(BasicJson_& json_, const Type& value_) {          \
        json_ = BasicJson_::object();                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WriteOne, __VA_ARGS__)) \
    }                                                                    \
    template <class BasicJson_>                                          \
    Scope void from_json(const BasicJson_& json_, Type& value_) {        \
        ::Quorvanel::Common::JsonRecordFields::RequireObject(json_);     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ReadOne, __VA_ARGS__))  \
    }

#define QUORVANEL_SERIALIZE_FIELDS(Type, ...)                                                        \
    QUORVANEL_JSON_RECORD_HOOKS(friend, Type, QUORVANEL_JSON_WRITE_FIELD, QUORVANEL_JSON_READ_FIELD, \
                                __VA_ARGS__)
#define QUORVANEL_SERIALIZE_KEYED_FIELDS(Type, ...)                                                  \
    QUORVANEL_JSON_RECORD_HOOKS(friend, Type, QUORVANEL_JSON_WRITE_KEYED, QUORVANEL_JSON_READ_KEYED, \
                                __VA_ARGS__)
#define QUORVANEL_SERIALIZE_RECORD(Type, ...) \
    QUORVANEL_JSON_RECORD_HOOKS(, Type, QUORVANEL_JSON_WRITE_FIELD, QUORVANEL_JSON_READ_FIELD, __VA_ARGS__)
#define QUORVANEL_SERIALIZE_KEYED_RECORD(Type, ...) \
    QUORVANEL_JSON_RECORD_HOOKS(, Type, QUORVANEL_JSON_WRITE_KEYED, QUORVANEL_JSON_READ_KEYED, __VA_ARGS__)
