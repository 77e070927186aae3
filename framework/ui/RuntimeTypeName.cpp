/*
 * Demangles a type's name through the C++ ABI and cuts off its namespaces; when demangling fails,
 * the raw name goes through the same cut.
 */
#include "framework/ui/RuntimeTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quorvanel::Common {

std::string RuntimeTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // drop template arguments' namespaces' influence: cut at the last "::" outside <...>
    int depth = 0;
    size_t start = 0;
    // For "A::List<B::Item>" start ends at 3, giving "List<B::Item>".
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

} // namespace Quorvanel::Common
