/*
 * Small value structs that carry types, a method name or a number range, with no methods and no
 * link between them beyond a shared default type.
 */
#pragma once

#include <string>
#include <typeindex>
#include <vector>

namespace Quorvanel::Common {

// Annotations read by editor tooling; at run time they only hold their constructor values.
struct EngineObjectType {};

struct AssetGUIDAttribute {
    // std::type_index has no default constructor, so this initializer lets the struct be created
    // without naming a type.
    std::type_index type = typeid(EngineObjectType);
};
struct AssetPathAttribute {
    std::type_index type = typeid(EngineObjectType);
};
struct CalledByAnimationClipAttribute {};
struct TypesAttribute {
    std::vector<std::type_index> allTypes;
};
struct FRequireComponentAttribute {
    std::vector<std::type_index> types;
};
struct RequireIsAttribute {
    std::vector<std::type_index> types;
};
struct NoEditableAttribute {};
struct OnChangedCallAttribute {
    std::string methodName;
};
struct ParametricCurveAttribute {};
struct ParametricFunctionAttribute {};
struct PrefabOnlyAttribute {};
struct InstanceOnlyAttribute {};
struct RangeRangeAttribute {
    float min = 0.0f;
    float max = 1.0f;
};
struct SelfGUIDAttribute {};

} // namespace Quorvanel::Common
