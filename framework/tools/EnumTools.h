#pragma once

#include "engine/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// The values probed for an enumeration's declared names. An enumeration with values outside this
// range specialises it.
template <typename E>
struct EnumRange {
    static constexpr int Min = -128;
    static constexpr int Max = 255;
};

namespace EnumDetail {

// The compiler spells a template argument that names a declared enumerator by its name, and
// any other value as a cast, "(Type)5": that is how declared values are told apart.
template <typename E, E V>
constexpr std::string_view ValueName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "E V = ";
    constexpr auto start = signature.find(key) + key.size();
    constexpr auto spelled = signature.substr(start, signature.find_first_of(";]", start) - start);
    if constexpr (spelled.empty() || spelled.front() == '(' || spelled.front() == '-' ||
                  (spelled.front() >= '0' && spelled.front() <= '9')) {
        return {};
    } else {
        constexpr auto qualifier = spelled.rfind("::");
        return qualifier == std::string_view::npos ? spelled : spelled.substr(qualifier + 2);
    }
}

template <typename E>
struct Entry {
    E value;
    std::string_view name;
};

// The probed range, narrowed to what the underlying type can hold so that no value is probed twice.
template <typename E>
struct Probed {
    using Underlying = std::underlying_type_t<E>;
    static constexpr long long Min =
        std::max<long long>(EnumRange<E>::Min, std::numeric_limits<Underlying>::min());
    static constexpr long long Max =
        std::min<long long>(EnumRange<E>::Max, std::numeric_limits<Underlying>::max());
};

template <typename E, int... Offsets>
constexpr auto ProbeAll(std::integer_sequence<int, Offsets...>) {
    constexpr auto min = Probed<E>::Min;
    return std::array<std::string_view, sizeof...(Offsets)>{ValueName<E, static_cast<E>(min + Offsets)>()...};
}

template <typename E>
const std::vector<Entry<E>>& Entries() {
    static const std::vector<Entry<E>> entries = [] {
        constexpr auto min = Probed<E>::Min;
        constexpr auto names =
            ProbeAll<E>(std::make_integer_sequence<int, static_cast<int>(Probed<E>::Max - min + 1)>{});
        std::vector<Entry<E>> found;
        for (size_t offset = 0; offset < names.size(); ++offset) {
            if (!names[offset].empty()) {
                found.push_back({static_cast<E>(min + static_cast<long long>(offset)), names[offset]});
            }
        }
        using Unsigned = std::make_unsigned_t<std::underlying_type_t<E>>;
        std::stable_sort(found.begin(), found.end(), [](const Entry<E>& a, const Entry<E>& b) {
            return static_cast<Unsigned>(a.value) < static_cast<Unsigned>(b.value);
        });
        return found;
    }();
    return entries;
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace EnumDetail

class EnumTools {
public:
    // Every declared value, ordered by value compared as unsigned numbers.
    template <typename E>
    requires std::is_enum_v<E>
    static std::vector<E> GetValues() {
        std::vector<E> values;
        for (const auto& entry : EnumDetail::Entries<E>()) {
            values.push_back(entry.value);
        }
        return values;
    }

    // The declared name of a value; empty for a value with no name.
    template <typename E>
    requires std::is_enum_v<E>
    static std::string GetName(E value) {
        for (const auto& entry : EnumDetail::Entries<E>()) {
            if (entry.value == value) {
                return std::string(entry.name);
            }
        }
        return {};
    }

    // The value whose name matches the text, ignoring case; throws Engine::ArgumentException.
    template <typename E>
    requires std::is_enum_v<E>
    static E StringToEnum(std::string_view text) {
        for (const auto& entry : EnumDetail::Entries<E>()) {
            if (EnumDetail::EqualsIgnoringCase(entry.name, text)) {
                return entry.value;
            }
        }
        throw Engine::ArgumentException("Requested value '" + std::string(text) + "' was not found.");
    }
};

} // namespace Quorvanel::Common
