#pragma once

#include <string_view>

namespace Engine {

// A component whose properties clips can animate by name ("alpha", "color.a", "anchoredPosition.x",
// ...). The transform's own properties and "active" are handled by the clip itself.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // Returns false when the component has no such property.
    virtual bool SetAnimatedProperty(std::string_view property, float value) = 0;
    virtual bool TryGetAnimatedProperty(std::string_view property, float& value) const = 0;
};

} // namespace Engine
