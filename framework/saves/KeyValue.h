#pragma once

#include <cstdint>
#include <string>

namespace Quorvanel::Common {

// One entry of a save list: "k" then "v" in JSON.
template <typename T>
struct KeyValue {
    std::string Key;
    T Value{};

    bool operator==(const KeyValue&) const = default;
};

using KeyString = KeyValue<std::string>;
using KeyInt = KeyValue<std::int32_t>;
using KeyFloat = KeyValue<float>;
using KeyBool = KeyValue<bool>;

} // namespace Quorvanel::Common
