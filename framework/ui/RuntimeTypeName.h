#pragma once

#include <string>
#include <typeinfo>

namespace Quorvanel::Common {

// The short class name (no namespace) of an object's dynamic type, for logs and analytics.
std::string RuntimeTypeName(const std::type_info& type);

template <class T>
std::string RuntimeTypeNameOf(const T& object) {
    return RuntimeTypeName(typeid(object));
}

} // namespace Quorvanel::Common
