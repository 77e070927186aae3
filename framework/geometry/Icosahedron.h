#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// The regular icosahedron of radius 0.5 around the origin: 12 vertices, 20 outward triangles.
class Icosahedron : public MeshDefinition {
protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;
};

} // namespace Quorvanel::Common
