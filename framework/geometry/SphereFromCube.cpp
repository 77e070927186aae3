/*
 * Lets the cube build its merged vertices, then undoes the shape's transform, scales each point to
 * length 0.5 and applies the transform again.
 */
#include "framework/geometry/SphereFromCube.h"

#include "framework/geometry/GeometryMath.h"

namespace Quorvanel::Common {

void SphereFromCube::BuildVerticesInternal() {
    SubdividedCube::BuildVerticesInternal();
    const glm::mat4 inverse = glm::inverse(_transformMatrix);
    for (auto& vertex : *_vertices) {
        const glm::vec3 local = GeometryMath::MultiplyPoint(inverse, vertex);
        vertex = ApplyTranform(GeometryMath::Normalized(local) * 0.5F);
    }
}

} // namespace Quorvanel::Common
