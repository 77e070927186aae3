#pragma once

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvanel::Common::Testing {

// Checks that every face of a closed solid with a non-zero area points outward: a ray leaving the
// face's centroid along its normal (b - a) x (c - a) crosses the rest of the surface an even number
// of times. Faces without area (poles, padding, collapsed summits) are skipped, as targets too.
::testing::AssertionResult AllFacesPointOutward(const std::vector<glm::vec3>& vertices,
                                                const std::vector<int>& triangles);

// Every vertex at this distance from the origin, to the given tolerance.
::testing::AssertionResult AllAtDistance(const std::vector<glm::vec3>& vertices, float distance,
                                         float tolerance);

// The unit normal of triangle k of a triangle list.
glm::vec3 FaceNormal(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                     std::size_t k);

} // namespace Quorvanel::Common::Testing
