#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Which fields of a record are serialised. A record lists them, public or private, with
// QUORVANEL_SERIALIZE_FIELDS inside its class body: the listed fields are written in that order under their
// own names, and on reading each present member replaces its field while a missing one leaves the field as
// it was (the record's default). The hooks are templates, so they serve nlohmann::json and ordered_json.
//
//     class Record {
//         int _count = 0;
//         std::string name;
//         QUORVANEL_SERIALIZE_FIELDS(Record, _count, name)
//     };

#define QUORVANEL_JSON_WRITE_FIELD(field) json_[#field] = value_.field;
#define QUORVANEL_JSON_READ_FIELD(field)                                                                      \
    if (const auto it_ = json_.find(#field); it_ != json_.end()) it_->get_to(value_.field);

#define QUORVANEL_SERIALIZE_FIELDS(Type, ...)                                                                 \
    template <class BasicJson_>                                                                               \
    friend void to_json(BasicJson_& json_, const Type& value_) {                                              \
        json_ = BasicJson_::object();                                                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUORVANEL_JSON_WRITE_FIELD, __VA_ARGS__))                    \
    }                                                                                                         \
    template <class BasicJson_>                                                                               \
    friend void from_json(const BasicJson_& json_, Type& value_) {                                            \
        if (!json_.is_object()) {                                                                             \
            throw nlohmann::json::type_error::create(                                                         \
                302, std::string("type must be object, but is ") + json_.type_name(), &json_);                \
        }                                                                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUORVANEL_JSON_READ_FIELD, __VA_ARGS__))                     \
    }
