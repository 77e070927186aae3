#pragma once

#include <string>
#include <string_view>

namespace Quorvanel::Common {

namespace TypeNameDetail {

template <typename T>
constexpr std::string_view QualifiedName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "T = ";
    constexpr auto start = signature.find(key) + key.size();
    return signature.substr(start, signature.find_first_of(";]", start) - start);
}

// The last "::"-separated part that is not inside template arguments.
constexpr std::string_view WithoutNamespace(std::string_view name) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

} // namespace TypeNameDetail

// A type's name without its namespace ("Quorvanel::Zolto::BotSO" gives "BotSO"): the default
// resource path of a type's singleton asset and the name of its pool.
template <typename T>
std::string ShortTypeName() {
    return std::string(TypeNameDetail::WithoutNamespace(TypeNameDetail::QualifiedName<T>()));
}

} // namespace Quorvanel::Common
