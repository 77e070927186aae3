#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// A unit cube around the origin: eight shared corners, twelve triangles facing outward.
class Cube : public MeshDefinition {
protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;
};

} // namespace Quorvanel::Common
