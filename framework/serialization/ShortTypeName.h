#pragma once

#include <string_view>

namespace Quorvanel::Common {

// The name of a type without its namespaces or template arguments ("DateTime", "vector"), for messages.
template <class T>
constexpr std::string_view ShortTypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    const auto start = name.find("T = ") + 4;
    name = name.substr(start, name.find_first_of(";]", start) - start);
    name = name.substr(0, name.find('<'));
    if (const auto colon = name.rfind("::"); colon != std::string_view::npos) name = name.substr(colon + 2);
    return name;
}

} // namespace Quorvanel::Common
