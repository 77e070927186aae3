#pragma once

#include "engine/core/Exceptions.h"
#include "framework/geometry/AMeshDefinitionSettings.h"

#include <memory>

namespace Quorvanel::Common {

// A settings asset of one shape type T: Build is BuildGeneric.
template <class T>
class MeshDefintionSettings : public AMeshDefinitionSettings {
public:
    using AMeshDefinitionSettings::Build;

    std::unique_ptr<MeshDefinition> Build(const glm::mat4& matrix) override { return BuildGeneric(matrix); }
    std::unique_ptr<T> BuildGeneric() { return BuildGeneric(glm::mat4(1.0F)); }
    // Throws Engine::NotImplementedException unless a concrete asset builds its shape.
    virtual std::unique_ptr<T> BuildGeneric(const glm::mat4& /*matrix*/) {
        throw Engine::NotImplementedException("This settings asset describes no shape");
    }
};

} // namespace Quorvanel::Common
