/*
 * Fills the inherited arrays with twelve corners and an index list that forms the faces from them.
 * The corners pass through the transform here, so a new matrix needs only the vertices rebuilt.
 */
#include "framework/geometry/Icosahedron.h"

namespace Quorvanel::Common {

void Icosahedron::BuildVerticesInternal() {
    // Each corner has coordinates 0, a and b up to sign; a squared plus b squared is about 0.0691
    // + 0.1809 = 0.25, hence distance 0.5.
    const float a = 0.26286554F;
    const float b = 0.4253254F;
    const std::vector<glm::vec3> corners{{-a, 0, b}, {a, 0, b},  {-a, 0, -b}, {a, 0, -b},
                                         {0, b, a},  {0, b, -a}, {0, -b, a},  {0, -b, -a},
                                         {b, a, 0},  {-b, a, 0}, {b, -a, 0},  {-b, -a, 0}};
    std::vector<glm::vec3> vertices;
    vertices.reserve(corners.size());
    for (const auto& corner : corners) {
        vertices.push_back(ApplyTranform(corner));
    }
    _vertices = std::move(vertices);
}

void Icosahedron::BuildTrianglesInternal() {
    // These numbers are positions in the corners list, so reordering that list would break the
    // faces.
    _triangles = std::vector<int>{1, 4,  0, 4, 9, 0,  4, 5, 9,  8, 5, 4,  1,  8,  4, 1, 10, 8,  10, 3,
                                  8, 8,  3, 5, 3, 2,  5, 3, 7,  2, 3, 10, 7,  10, 6, 7, 6,  11, 7,  6,
                                  0, 11, 6, 1, 0, 10, 1, 6, 11, 0, 9, 2,  11, 9,  5, 2, 9,  11, 2,  7};
}

} // namespace Quorvanel::Common
