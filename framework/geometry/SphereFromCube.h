#pragma once

#include "framework/geometry/SubdividedCube.h"

namespace Quorvanel::Common {

// A subdivided cube whose vertices are pushed onto the sphere of radius 0.5 (in the shape's own
// space, before its transform).
class SphereFromCube : public SubdividedCube {
public:
    explicit SphereFromCube(const glm::ivec3& nDivision = glm::ivec3(0)) : SubdividedCube(nDivision) {}

protected:
    void BuildVerticesInternal() override;
};

} // namespace Quorvanel::Common
